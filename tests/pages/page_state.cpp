/*
 * Builds the test state. It loads the English language file from the source tree and sets the
 * device type and firmware. It then resets the image to its defaults and derives the
 * assigned-function count, the phone-book size and an equal snapshot from that image.
 */
#include "tests/pages/page_state.h"

#include "common/files.h"
#include "config/image.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

PageState::PageState(std::uint8_t tipoCentrale, const std::string& firmware) {
    const auto english = ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3");
    EXPECT_TRUE(english);
    Language.AssignText(english.value_or(""));
    CurrentCustomer.TipoCentrale = tipoCentrale;
    CurrentCustomer.Rel_firmware = firmware;
    ResetImage(Image, Language, 46371.5);
    AssignedFunctionCount = CountAssignedFunctions(Image);
    PhoneEntryCount = IsVariantI() ? 94 : 7;
    // With the snapshot equal to the image, a fresh state counts as unchanged.
    Snapshot = Image;
}
