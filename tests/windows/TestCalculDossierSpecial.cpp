/*
 * Checks how an executable's path is flattened into one folder name under the machine root, for
 * paths passed in and for the running program's own path.
 */
#include "windows/CalculDossierSpecial.h"

#include "platform/system/ParametresProcessus.h"
#include "platform/system/RacineMachine.h"

#include <gtest/gtest.h>

TEST(CalculDossierSpecial, DossierInterneApplicationNommeDapresLExecutable) {
    const String base = plateforme::RacineMachine() + u"/KorvaTessaline/_Interne/Applications/";
    const struct {
        const Char* Exe;
        const Char* Nom;
    } cas[] = {
        {u"/opt/vellary/console", u"#opt#vellary#console"},
        {u"/opt/vellary/console.bin", u"#opt#vellary#console"},
        {u"/opt/v1.2/console", u"#opt#v1.2#console"}, // a dot in a folder is no extension
        {u"C:\\Program Files\\Suite\\Console.exe", u"C#Program Files#Suite#Console"},
        {u"\\\\srv\\share\\App.exe", u"##srv#share#App"},
    };
    // Separators become '#', the drive's colon goes and the last extension is dropped, so a UNC
    // path starts with "##".
    for (const auto& c : cas)
        EXPECT_EQ(base + c.Nom + u"/", CalculDossierSpecial::DossierInterneApplication(c.Exe));

    // Without an argument the path comes from the process parameters, so these are replaced here
    // and put back afterwards.
    plateforme::RemplacerParametres({u"/usr/bin/outil"});
    EXPECT_EQ(base + u"#usr#bin#outil/", CalculDossierSpecial::DossierInterneApplication());
    plateforme::RetablirParametres();
}
