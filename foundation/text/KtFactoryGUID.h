#pragma once
// New GUIDs as text.

#include "platform/rtl/Chaines.h"

// A static class: no instance is ever made.
class TKtFactoryGUID {
public:
    TKtFactoryGUID() = delete;

    // A new GUID from the platform's generator in registry form: 38 characters, braces,
    // upper-case digits, groups of 8-4-4-4-12.
    static String CreateGUID();
};
