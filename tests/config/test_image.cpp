/*
 * Builds the shared test language once, holding only a few numbered texts, and resets fresh images
 * with it at the fixed moment.
 */
#include "tests/config/test_image.h"

const LanguageTable& TestLanguage() {
    static const LanguageTable table = [] {
        LanguageTable t;
        t.AssignText("00115=Phone\r\n00116=Message\r\n00156=SMS text\r\n00157=None\r\n");
        return t;
    }();
    return table;
}

Tag_GlobalBuffer DefaultImage() {
    Tag_GlobalBuffer image;
    ResetImage(image, TestLanguage(), kResetMoment);
    return image;
}
