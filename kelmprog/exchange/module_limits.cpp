#include "exchange/module_limits.h"

#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"

namespace {

std::optional<CheckLimits> LimitsA(AtLink& link) {
    CheckLimits limits;
    limits.PhoneBook = QueryPhoneBookLimits(link, "SM");
    if (!limits.PhoneBook)
        return std::nullopt;
    return limits;
}

// Through the controller's pass-through, which is always left again.
std::optional<CheckLimits> LimitsI(AtLink& link) {
    ModuleInfo info;
    if (!ModuleIdentify(link, info, false, false))
        return std::nullopt;
    CheckLimits limits;
    const bool motorola = MakerOf(info[0]) == ModuleMaker::Motorola;
    limits.PhoneBook = QueryPhoneBookLimits(link, motorola ? "MT" : nullptr);
    limits.HighestEntry = motorola ? 199 : 100;
    // The pass-through is left before PhoneBook is checked, so a failed query leaves it too.
    BoardLeave(link);
    if (!limits.PhoneBook)
        return std::nullopt;
    return limits;
}

} // namespace

std::optional<CheckLimits> ReadCheckLimits(ExchangeState& ws, Ui& ui) {
    BusyCursor busy(ui);
    BorrowedPort borrowed(ws, ui);
    SilentUi silent;
    AtLink link(ws, silent);
    // A port that does not open returns before the closer exists, so CommClose is not called for
    // it.
    if (!AtEnsureOpen(link))
        return std::nullopt;
    PortCloser closer(link.comm);
    return link.IsVariantI() ? LimitsI(link) : LimitsA(link);
}
