#pragma once
#include "link/at_transport.h"
#include "link/module_queries.h"

#include <gtest/gtest.h>

// A variant A communicator over a real line: the module's maker, text mode, and the
// firmware check with the revision it rewrites.
inline void ExpectVariantAAnswers(AtLink& link, int firmwareResult, const std::string& firmware) {
    std::string out;
    EXPECT_TRUE(AtQuery(link, "AT+CGMI", out));
    EXPECT_EQ(out, "SIEMENS");
    EXPECT_TRUE(AtCommand(link, "at+cmgf=1"));
    EXPECT_EQ(FirmwareCheck(link), firmwareResult);
    EXPECT_EQ(link.ws.CurrentCustomer.Rel_firmware.str(), firmware);
}
