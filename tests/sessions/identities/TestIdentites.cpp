#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/system/BibliothequesDynamiques.h"
#include "sessions/identities/AdresseCode.h"
#include "sessions/identities/Autorisation.h"
#include "sessions/identities/QuiDarudEreradu.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

TEST(QuiDarudEreradu, RepondAvecSonIdentEtDesConstantes) {
    for (const int32_t ident : {kIdentAdministrateurAnonyme, kIdentAucunUtilisateur, 0, 17}) {
        SCOPED_TRACE(ident);
        const auto qui = essais::NouvelObjet<TQuiDarudEreradu>(ident);
        TQui* base = qui.get();
        EXPECT_EQ(ident, base->GetIdent());
        EXPECT_EQ(0, base->GetIdentComplementaire());
        EXPECT_EQ(255, base->GetGenre());
        for (const Integer format : {0, 3, 200})
            EXPECT_EQ(u"Admin", base->GetLibelle(format));
        EXPECT_EQ(u"", base->GetLogin().EnClair());
        EXPECT_EQ(u"", base->GetMotDePasse().EnClair());
        EXPECT_EQ(u"", base->GetTexteSupplementaire());
        EXPECT_EQ(0, base->GetValeurSupplementaire());
        base->SurNettoyage(); // the default hook does nothing
        EXPECT_EQ(ident, base->GetIdent());
    }
}

TEST(QuiDarudEreradu, NeSeLibereJamaisParSesInterfaces) {
    // The session frees its identity: interface counting must not.
    TQuiDarudEreradu* qui = Creer<TQuiDarudEreradu>(5);
    { const Ref<IInterface> reference(static_cast<IAvecConteneur*>(qui)); }
    EXPECT_EQ(5, qui->GetIdent());
    qui->Free();
}

TEST(ModeDeLogin, Libelles) {
    const struct {
        uint8_t Mode;
        const char16_t* Texte;
    } cas[] = {{ML_ModeAdministratif, u"Administratif"},
               {ML_ModeEnseignant, u"Enseignant"},
               {ML_VieScolaire, u"Vie Scolaire"},
               {3, u"???"},
               {255, u"???"}};
    for (const auto& c : cas)
        EXPECT_EQ(c.Texte,
                  Type_ModeDeLogin::LibelleModeDeLogin(static_cast<TypeModeDeLogin>(c.Mode)))
            << int(c.Mode);
}

TEST(StatutConnexion, Libelles) {
    const struct {
        uint8_t Statut;
        const char16_t* Texte;
    } cas[] = {
        {AutoriseModif, u"Connecté en modification"},
        {AutoriseModifRestreinte, u"Connecté en modification"},
        {AutoriseConsult, u"Connecté en consultation"},
        {DemandeModif, u"Connexion en cours"},
        {DemandeModifRestreinte, u"Connexion en cours"},
        {DemandeConsult, u"Connexion en cours"},
        {NonAutorise, u"Connexion en cours"},
        {DemandeInvite, u"Connexion en cours"},
        {DemandeAdmin, u"Connexion en cours"},
        {DemandeAutomatique, u"Connexion en cours"},
        {10, u""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Texte,
                  Autorisation::LibelleStatutConnexion(static_cast<TypeStatutConnexion>(c.Statut)))
            << int(c.Statut);
}

// "<module>+<offset>" split at its plus sign.
struct TTexteAdresse {
    std::u16string Module;
    uint64_t Decalage = 0;
};
TTexteAdresse Decomposer(const String& ATexte) {
    const auto plus = ATexte.rfind(u'+');
    if (plus == String::npos || plus == 0 || plus + 1 == ATexte.size())
        throw std::runtime_error("pas de la forme module+décalage");
    TTexteAdresse t;
    t.Module = ATexte.substr(0, plus);
    for (const Char c : ATexte.substr(plus + 1)) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            throw std::runtime_error("décalage hors de l'hexadécimal majuscule");
        t.Decalage = t.Decalage * 16 + static_cast<uint64_t>(c <= u'9' ? c - u'0' : c - u'A' + 10);
    }
    return t;
}

TEST(AdresseCode, AdresseEnHexaSeizeChiffresMajuscules) {
    EXPECT_EQ(u"0000000000000000", AdresseCode::AdresseEnHexa(nullptr));
    EXPECT_EQ(u"00007FFF0123ABCD",
              AdresseCode::AdresseEnHexa(reinterpret_cast<const void*>(uintptr_t{0x7FFF0123ABCD})));
}

TEST(AdresseCode, AdresseDansUnModuleCharge) {
    // Two functions of the C library: same file name without its folder, and offsets that
    // differ as the addresses do.
    const void* a = reinterpret_cast<const void*>(&::strlen);
    const void* b = reinterpret_cast<const void*>(&::memcpy);
    const std::string chemin = plateforme::FichierContenant(a);
    ASSERT_FALSE(chemin.empty());
    const std::u16string nom = plateforme::DeUtf8(chemin.substr(chemin.rfind('/') + 1));

    for (const bool hexa : {true, false}) {
        const TTexteAdresse ta = Decomposer(AdresseCode::TexteAdresseCode(a, hexa));
        const TTexteAdresse tb = Decomposer(AdresseCode::TexteAdresseCode(b, hexa));
        EXPECT_EQ(nom, ta.Module);
        EXPECT_EQ(nom, tb.Module);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(b),
                  ta.Decalage - tb.Decalage);
        EXPECT_LT(ta.Decalage, reinterpret_cast<uintptr_t>(a)); // from the module's base
    }
}

TEST(AdresseCode, AdresseHorsDeToutModule) {
    const void* libre = reinterpret_cast<const void*>(uintptr_t{0x10});
    EXPECT_EQ(u"0000000000000010", AdresseCode::TexteAdresseCode(libre, true));
    EXPECT_EQ(u"", AdresseCode::TexteAdresseCode(libre, false));
}

TEST(AdresseCode, AdresseExceptionPlaceLeCodeQuiTraite) {
    // This test's own module holds the handler.
    const TTexteAdresse ici =
        Decomposer(AdresseCode::TexteAdresseCode(reinterpret_cast<const void*>(&Decomposer), true));
    String texte;
    try {
        throw std::runtime_error("essai");
    } catch (const std::exception&) {
        texte = AdresseCode::TexteAdresseException();
    }
    EXPECT_EQ(ici.Module, Decomposer(texte).Module);
}

} // namespace
