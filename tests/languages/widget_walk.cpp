/*
 * Walks a shown window and records each caption, tip and cell text under a path built from class
 * names, object names and ranks. For each text it records the room needed and the room given, in
 * pixels, or in characters for the LCD. WalkTexts adds the window title, hands the window to
 * Walker, and then recurses over visible child widgets that are not windows of their own. Menus
 * are walked through their actions even while hidden. Walker picks one handler per widget by type
 * and measures with that widget's font and style. A text is clipped when its need exceeds its
 * room.
 */
#include "tests/languages/widget_walk.h"

#include "base/ui/lcd_display.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>

#include <algorithm>

namespace {
// Header captions wrap between words within their section, less this padding each side.
constexpr int kHeaderPadding = 3;
// Grid and list cells keep this much room each side of their text.
constexpr int kCellPadding = 4;

// What a caption shows: "&" marks the accelerator, "&&" is a plain "&".
QString Shown(const QString& text) {
    QString shown = text;
    // "&&" is swapped for a placeholder before single marks are removed: "Save && &Exit" becomes
    // "Save \1 Exit" and then "Save & Exit".
    return shown.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
}

} // namespace

QChar MnemonicOf(const QString& caption) {
    // Returns the lower-cased letter after the first single "&", skipping each "&&" pair. "A&&B
    // &Cut" gives "c". A trailing "&" or a caption without a mark gives a null QChar.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

namespace {
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    // Lines break only at "\n", so the widest line is the width a text that does not wrap needs.
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int WidestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    // The narrowest width a wrapping text can fit into, since a word wider than the room cannot be
    // broken.
    for (const QString& word : text.split(QRegularExpression("\\s+")))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

class Walker {
public:
    explicit Walker(std::vector<ShownText>& out) : m_out(out) {}

    // Tips are recorded for any widget under "@tip" and "@status". The else-if chain uses only the
    // first type that matches, so its order decides the handler. QHeaderView derives from
    // QAbstractItemView, so a header's model cells are walked by ItemView, and its sections are
    // also measured by Header below.
    void Widget(QWidget& widget, const std::string& path) {
        if (!widget.toolTip().isEmpty())
            Add(path + "@tip", widget.toolTip());
        if (!widget.statusTip().isEmpty())
            Add(path + "@status", widget.statusTip());
        if (auto* lcd = qobject_cast<LcdDisplay*>(&widget))
            Lcd(*lcd, path);
        else if (auto* label = qobject_cast<QLabel*>(&widget))
            Label(*label, path);
        else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            Button(*button, path);
        else if (auto* group = qobject_cast<QGroupBox*>(&widget))
            Group(*group, path);
        else if (auto* combo = qobject_cast<QComboBox*>(&widget))
            Combo(*combo, path);
        else if (auto* tabs = qobject_cast<QTabBar*>(&widget))
            Tabs(*tabs, path);
        else if (auto* bar = qobject_cast<QMenuBar*>(&widget))
            MenuBar(*bar, path);
        else if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
            ItemView(*view, path);
        if (auto* header = qobject_cast<QHeaderView*>(&widget))
            Header(*header, path);
    }

    // Menus are hidden until opened: their items are walked wherever they are.
    void Menu(const QMenu& menu, const std::string& path) { Actions(menu.actions(), path, nullptr); }

    void Add(const std::string& path, const QString& text, bool caption = true, int need = 0, int room = 0) {
        // A need greater than the room marks the text clipped. The defaults of 0 and 0 are never
        // clipped. Mnemonic starts null and only Actions sets it.
        m_out.push_back({path, text, caption, need > room, need, room, QChar()});
    }

private:
    void Lcd(const LcdDisplay& lcd, const std::string& path) {
        // Need and room are counted in characters here: each line's length is set against 16.
        constexpr int kLcdCharacters = 16;
        for (int line = 1; line <= LcdDisplay::kLines; ++line) {
            const QString text = lcd.LineText(line);
            Add(path + "/line" + std::to_string(line), text, true, int(text.size()), kLcdCharacters);
        }
    }

    void Label(const QLabel& label, const std::string& path) {
        if (label.text().isEmpty())
            return;
        // Rich text is reduced to its plain text; other text loses its "&" marks. The room is the
        // contents rect less the label's margin on each side.
        const QString text = label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text())
                                 ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
                                 : Shown(label.text());
        const QRect room =
            label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
        const QFontMetrics metrics = label.fontMetrics();
        const int widestWord = WidestWord(metrics, text);
        // There are three cases. If the label wraps and every word fits, the height it needs at
        // its width is compared with its height. If it wraps but a word is too wide, that word's
        // width is compared with the room. If it does not wrap, the widest line plus the indent is
        // compared with the width; Qt's negative default indent counts as 0.
        if (label.wordWrap() && widestWord <= room.width())
            Add(path, text, true, label.heightForWidth(label.width()), label.height());
        else if (label.wordWrap())
            Add(path, text, true, widestWord, room.width());
        else
            Add(path, text, true, WidestLine(metrics, text) + std::max(label.indent(), 0), room.width());
    }

    void Button(const QAbstractButton& button, const std::string& path) {
        const QString text = Shown(button.text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        // The whole button is the room unless the style gives a contents rect. For check boxes and
        // radio buttons that is the part beside the indicator. For push buttons it is the contents
        // area, less 2 pixels on each side.
        QRect room = button.rect();
        if (qobject_cast<const QCheckBox*>(&button))
            room = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
        else if (qobject_cast<const QRadioButton*>(&button))
            room = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
        else if (qobject_cast<const QPushButton*>(&button))
            room = button.style()
                       ->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
                       .adjusted(2, 0, -2, 0);
        // An icon needs its width plus 4 pixels beside the text, which is measured without "&"
        // marks.
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        Add(path, text, true, button.fontMetrics().horizontalAdvance(text) + icon, room.width());
    }

    void Group(const QGroupBox& group, const std::string& path) {
        const QString text = Shown(group.title());
        if (!text.isEmpty())
            Add(path + "@title", text, true, group.fontMetrics().horizontalAdvance(text) + 16, group.width());
    }

    void Combo(const QComboBox& combo, const std::string& path) {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        // Every item is measured against the edit field's width, whether or not it is currently
        // shown, with 4 pixels to spare.
        const int room =
            combo.style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
                .width();
        for (int i = 0; i < combo.count(); ++i) {
            const QString text = combo.itemText(i);
            Add(path + "/item" + std::to_string(i), text, true,
                combo.fontMetrics().horizontalAdvance(text) + 4, room);
        }
    }

    void Tabs(const QTabBar& tabs, const std::string& path) {
        // Each tab needs its shown text plus the cell padding on both sides, within the tab's own
        // rect.
        for (int i = 0; i < tabs.count(); ++i)
            Add(path + "/tab" + std::to_string(i), Shown(tabs.tabText(i)), true,
                tabs.fontMetrics().horizontalAdvance(Shown(tabs.tabText(i))) + 2 * kCellPadding,
                tabs.tabRect(i).width());
    }

    void MenuBar(const QMenuBar& bar, const std::string& path) { Actions(bar.actions(), path, &bar); }

    // The items of a menu, or of the bar (an item past the bar's end is reached only
    // through its extension button), with their accelerators and submenus.
    void Actions(const QList<QAction*>& actions, const std::string& path, const QMenuBar* bar) {
        // The rank counts separators and hidden actions too, so an unnamed item's "#n" path stays
        // the same whatever is hidden.
        int rank = 0;
        for (QAction* action : actions) {
            const std::string where = path + "/" +
                                      (action->objectName().isEmpty() ? "#" + std::to_string(rank)
                                                                      : action->objectName().toStdString());
            ++rank;
            if (action->isSeparator() || !action->isVisible())
                continue;
            // On the bar, the item's right edge is set against the bar's width, so an item past
            // the end counts as clipped; items in menus pass 0 and 0 and never clip. The mnemonic
            // comes from the raw text, and each submenu is walked under its item's path.
            Add(where, Shown(action->text()), true, bar ? bar->actionGeometry(action).right() : 0,
                bar ? bar->width() : 0);
            m_out.back().Mnemonic = MnemonicOf(action->text());
            if (action->menu())
                Menu(*action->menu(), where);
        }
    }

    void Header(const QHeaderView& header, const std::string& path) {
        if (!header.isVisible() || !header.model())
            return;
        const QFontMetrics metrics = header.fontMetrics();
        // The pages' headers wrap their captions between words; the plain ones do not.
        const bool wraps = header.inherits("BandedHeader");
        for (int i = 0; i < header.count(); ++i) {
            // Hidden and zero-width sections are skipped.
            if (header.isSectionHidden(i) || header.sectionSize(i) == 0)
                continue;
            const QString text =
                header.model()->headerData(i, header.orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // A horizontal section's room is its own size; a vertical header's room is the
            // header's width.
            const int room = header.orientation() == Qt::Horizontal ? header.sectionSize(i) : header.width();
            const int need = wraps ? WidestWord(metrics, text) : WidestLine(metrics, text);
            // For example, an 80-pixel word in an 84-pixel section needs 86 and is clipped.
            Add(path + "/section" + std::to_string(i), text, true, need + 2 * kHeaderPadding, room);
            const QString tip =
                header.model()->headerData(i, header.orientation(), Qt::ToolTipRole).toString();
            if (!tip.isEmpty())
                Add(path + "/section" + std::to_string(i) + "@tip", tip);
        }
    }

    void ItemView(const QAbstractItemView& view, const std::string& path) {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        // What the view cannot show at once: columns past its right edge, rows below it.
        const QScrollBar* across = view.horizontalScrollBar();
        // These are entries without text. "@across" needs the viewport width plus the horizontal
        // scroll range, so any horizontal scrolling marks it clipped. "@down" is checked only when
        // the vertical scroll bar is always off, since then rows below the edge cannot be reached.
        Add(path + "@across", {}, true, view.viewport()->width() + across->maximum(),
            view.viewport()->width());
        const QScrollBar* down = view.verticalScrollBar();
        if (view.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            Add(path + "@down", {}, true, view.viewport()->height() + down->maximum(),
                view.viewport()->height());
        const bool tree = qobject_cast<const QTreeView*>(&view) != nullptr;
        // Depth-first over the model with a stack, starting at the root. Only column-0 items are
        // searched for children.
        std::vector<QModelIndex> pending{QModelIndex()};
        while (!pending.empty()) {
            const QModelIndex parent = pending.back();
            pending.pop_back();
            for (int r = 0; r < model->rowCount(parent); ++r)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex index = model->index(r, c, parent);
                    if (c == 0 && model->hasChildren(index))
                        pending.push_back(index);
                    Cell(view, index, path, tree);
                }
        }
    }

    void Cell(const QAbstractItemView& view, const QModelIndex& index, const std::string& path, bool tree) {
        std::string where = path;
        // Appends "/row,column" for the cell and then for each parent up to the root, deepest
        // first.
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            where += "/" + std::to_string(i.row()) + "," + std::to_string(i.column());
        const QString tip = index.data(Qt::ToolTipRole).toString();
        // Tips of cells are recorded as non-captions.
        if (!tip.isEmpty())
            Add(where + "@tip", tip, false);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        const QRect rect = view.visualRect(index);
        // Cells without text, and cells the view gives no valid rect, add nothing.
        if (!rect.isValid())
            return;
        const bool icon = !index.data(Qt::DecorationRole).isNull();
        // A page tree node is a caption; other cells may hold the configuration's texts.
        const bool caption = view.objectName() == "tvPanel";
        // Only cells of the view named "tvPanel" count as captions. An icon adds its width plus 4
        // pixels only in tree views.
        Add(where, text, caption,
            view.fontMetrics().horizontalAdvance(text) + 2 * kCellPadding +
                (icon && tree ? view.iconSize().width() + 4 : 0),
            rect.width());
    }

    std::vector<ShownText>& m_out;
};

std::string Step(const QObject& object, int rank) {
    // Builds "ClassName:objectName", or "ClassName#rank" for an unnamed object, where rank counts
    // earlier siblings of the same class.
    const std::string name = object.objectName().toStdString();
    return std::string(object.metaObject()->className()) +
           (name.empty() ? "#" + std::to_string(rank) : ":" + name);
}

void WalkChildren(Walker& walker, QWidget& widget, const std::string& path) {
    std::map<std::string, int> ranks;
    for (QObject* child : widget.children()) {
        // Ranks count every child, hidden ones too, so paths stay the same as visibility changes.
        const int rank = ranks[child->metaObject()->className()]++;
        const std::string where = path + "/" + Step(*child, rank);
        if (auto* menu = qobject_cast<QMenu*>(child)) {
            walker.Menu(*menu, where);
            continue;
        }
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Hidden widgets and top-level windows are skipped along with everything under them; menus
        // were walked above even when hidden.
        if (!childWidget || !childWidget->isVisible() || childWidget->isWindow())
            continue;
        walker.Widget(*childWidget, where);
        WalkChildren(walker, *childWidget, where);
    }
}
} // namespace

std::vector<ShownText> WalkTexts(QWidget& window, const std::string& where) {
    std::vector<ShownText> texts;
    Walker walker(texts);
    // The window's title is recorded first, under "@title", then the window itself and its
    // children.
    walker.Add(where + "@title", window.windowTitle());
    walker.Widget(window, where);
    WalkChildren(walker, window, where);
    return texts;
}
