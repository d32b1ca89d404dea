// The grown-up check is the host's to turn on, through the settings' last member; a host built
// against a header from before it knows nothing of it and gets none.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/bobbinfair.h"
#include "shell/parental_gate.h"

namespace {

TEST(ParentalGateSetting, OnOnlyWhenTheHostAsksForIt) {
    const struct {
        const char* what;
        size_t size;
        int gate;
        bool on;
    } cases[] = {
        {"not asked", sizeof(bobbinfair_settings), 0, false},
        {"asked", sizeof(bobbinfair_settings), 1, true},
        {"a host from before the setting", offsetof(bobbinfair_settings, parental_gate), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bobbinfair_settings settings{};
        settings.struct_size = c.size;
        settings.width = 320;
        settings.height = 480;
        settings.quiet = 1;
        settings.parental_gate = c.gate;
        ParentalGate::setEnabled(!c.on);
        bobbinfair_game* game = bobbinfair_create(&settings);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(ParentalGate::enabled(), c.on);
        bobbinfair_destroy(game);
    }
    ParentalGate::setEnabled(false);
}

}  // namespace
