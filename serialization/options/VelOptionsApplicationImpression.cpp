/*
 * Keeps the live printing options and their defaults; Initialiser and Finaliser overwrite the
 * record in place, because the local wrapper is bound to its address.
 */
#include "serialization/options/VelOptionsApplicationImpression.h"

TypeOptionsApplicationImpression OptionsApplicationImpressionCourantes;

const TypeOptionsApplicationImpression& DefautOptionsApplicationImpression() {
    // Built on first use; every field not set here is false.
    static const TypeOptionsApplicationImpression defaut = [] {
        TypeOptionsApplicationImpression d{};
        // ActiverExportLSUN stays false here although ExportLSUN starts true in the main options.
        d.ActiverExportLSL = true;
        return d;
    }();
    return defaut;
}

namespace VelOptionsApplicationImpression {

void Initialiser() {
    OptionsApplicationImpressionCourantes = DefautOptionsApplicationImpression();
}

void Finaliser() {
    OptionsApplicationImpressionCourantes = {};
}

} // namespace VelOptionsApplicationImpression
