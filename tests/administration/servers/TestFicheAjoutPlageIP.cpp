// The address-range dialog and the editing record of address blocks: the masks offered for an
// address and what each choice covers, the range's ends kept in order, the refused text, and
// what validating, cancelling and deleting do to the list.

#include "administration/servers/EditionBlocsIp.h"
#include "administration/servers/Fiche_AjoutPlageIP.h"

#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Fiches.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TypeBlocIp Bloc(const char16_t* AAdresse, int32_t ABits) {
    return TypeBlocIp::Create(AdresseIp::ChaineVersAdresseIp(AAdresse), ABits);
}

std::vector<String> Noms(const TypeEditionBlocsIp& AEdition) {
    return AEdition.NomsBlocsIp;
}

// The member banc is initialised when the fixture is constructed, before SetUp creates the
// application and the dialog, so the message facade is in place for both.
class FicheAjoutPlageIP : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        fiche = Creer<TFicheAjoutePlageIP>(nullptr);
    }
    void TearDown() override {
        // The hook is static and outlives a test, while a lambda may hold references to that
        // test's locals. Clearing it keeps the next test from calling into a dead stack frame.
        TypeEditionBlocsIp::SimulerDialogue = nullptr;
        // The dialog goes before the application, and the facade last. The pointer is null when a
        // test has already freed the dialog itself.
        if (fiche) fiche->Free();
        FreeAndNil(app);
        banc.reset();
    }
    std::vector<String> Masques() {
        std::vector<String> r;
        for (int i = 0; i < fiche->icmbxMasque->Items()->Count(); ++i)
            r.push_back(fiche->icmbxMasque->Items()->Strings(i));
        return r;
    }
    // For IPv4 only: the list starts at /32, so the index is 32 minus the prefix, and /24 is item
    // 8. The select handler is called explicitly, in place of a user's pick.
    void ChoisirPrefixe(int32_t APrefixe) {
        fiche->icmbxMasque->SetItemIndex(32 - APrefixe);
        fiche->icmbxMasqueSelect(fiche->icmbxMasque);
    }

    // Registers the recording message facade.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    TApplication* app = nullptr;
    TFicheAjoutePlageIP* fiche = nullptr;
};

TEST_F(FicheAjoutPlageIP, EtatInitial) {
    EXPECT_EQ(u"Saisie des adresses IP", fiche->Caption());
    EXPECT_TRUE(fiche->ModeBloc());
    EXPECT_FALSE(fiche->btnOk->Enabled());
    EXPECT_FALSE(fiche->icmbxMasque->Enabled());
    EXPECT_FALSE(fiche->KtPanelEditPlageFin->Enabled());
    EXPECT_FALSE(fiche->lblIndicationPlageAutorisee->Visible());
    // This table holds one entry per prefix from /0 to /32 and is indexed by the prefix itself,
    // the reverse of the combo box order. An entry without a remark, such as /9, has no third
    // field.
    EXPECT_EQ(33u, fiche->ItemsMasquesIPv4().size());
    EXPECT_EQ(u"/24;255.255.255.0;(Adresse classe C)", fiche->ItemsMasquesIPv4()[24]);
    EXPECT_EQ(u"/9;255.128.0.0", fiche->ItemsMasquesIPv4()[9]);
}

// The masks from the full length down to the address's shortest prefix, and what the chosen
// one covers.
TEST_F(FicheAjoutPlageIP, MasquesOffertsEtIndication) {
    fiche->ValiderAdresseBloc(u"192.168.1.0");
    EXPECT_EQ(u"192.168.1.0", fiche->KtPanelEditIPDebut->Caption());
    std::vector<String> m = Masques();
    // The last octet is 0 and the third is 00000001, so the last set bit is the 24th. The prefixes
    // /32 down to /24 make 9 items.
    ASSERT_EQ(9u, m.size());
    EXPECT_EQ(u"/32;255.255.255.255;(Cette adresse seulement)", m.front());
    EXPECT_EQ(u"/24;255.255.255.0;(Adresse classe C)", m.back());
    EXPECT_TRUE(fiche->btnOk->Enabled());
    EXPECT_TRUE(fiche->icmbxMasque->Enabled());
    // Before any choice the longest mask is in effect, so a validated address stands for itself
    // alone and OK is already enabled.
    EXPECT_EQ(u"Uniquement l'adresse IP 192.168.1.0",
              fiche->lblIndicationPlageAutorisee->Caption());
    ChoisirPrefixe(24);
    EXPECT_EQ(u"Adresses IP de 192.168.1.0 à 192.168.1.255",
              fiche->lblIndicationPlageAutorisee->Caption());
    EXPECT_EQ(u"192.168.1.0/24", fiche->BlocsSaisis().at(0).EnChaine(2));

    // 10 is 00001010: its last set bit is the seventh, so 10.0.0.0/7 is a block too.
    fiche->ValiderAdresseBloc(u"10.0.0.0");
    m = Masques();
    // From /32 to /7 there are 26 items, which puts /8 at index 24, just before the last.
    ASSERT_EQ(26u, m.size());
    EXPECT_EQ(u"/8;255.0.0.0;(Adresse classe A)", m[24]);
    EXPECT_EQ(u"/7;254.0.0.0", m.back());

    fiche->ValiderAdresseBloc(u"0.0.0.0");
    m = Masques();
    // With no bit set in the address, no prefix is ruled out and all 33 are offered.
    ASSERT_EQ(33u, m.size());
    EXPECT_EQ(u"/0;0.0.0.0;(Toutes les adresses)", m.back());

    // IPv6: the items are the prefixes alone; the indication gives the full form.
    fiche->ValiderAdresseBloc(u"2001:0db8::");
    EXPECT_EQ(u"2001:db8::", fiche->KtPanelEditIPDebut->Caption());
    m = Masques();
    // 0db8 is 0000110110111000, whose last set bit is the 13th of the second group, hence the 29th
    // of the address. The list runs from /128 to /29, 100 items.
    ASSERT_EQ(128u - 29u + 1u, m.size());
    EXPECT_EQ(u"/128", m.front());
    EXPECT_EQ(u"/29", m.back());
    // The same reversed indexing applies from 128: item 96 is /32, which fixes the first two
    // groups and leaves the other six free.
    fiche->icmbxMasque->SetItemIndex(128 - 32);
    fiche->icmbxMasqueSelect(fiche->icmbxMasque);
    EXPECT_EQ(u"Adresses IP de 2001:0db8:0000:0000:0000:0000:0000:0000 à "
              u"2001:0db8:ffff:ffff:ffff:ffff:ffff:ffff",
              fiche->lblIndicationPlageAutorisee->Caption());
}

TEST_F(FicheAjoutPlageIP, AdresseInvalideNeChangeRien) {
    fiche->ValiderAdresseBloc(u"192.168.1.7");
    for (const char16_t* texte : {u"192.168.1", u"300.1.1.1", u"", u"::g"}) {
        // The recorded boxes accumulate, so they are emptied before each text; the comparison then
        // also proves that exactly one message was shown. Empty text is refused like a malformed
        // address.
        banc->Boites.clear();
        fiche->ValiderAdresseBloc(texte);
        EXPECT_EQ(std::vector<String>{u"Adresse invalide"}, banc->Boites)
            << plateforme::EnUtf8(texte);
        EXPECT_EQ(u"192.168.1.7", fiche->KtPanelEditIPDebut->Caption());
        // The stored block survives a refusal along with its caption. The address ends in an odd
        // octet, so /32 is its only prefix.
        EXPECT_EQ(u"192.168.1.7/32", fiche->Bloc().EnChaine(2));
    }
}

TEST_F(FicheAjoutPlageIP, PlageGardeSesBornesEnOrdre) {
    // Checking the button is followed by an explicit call to its click handler, which switches the
    // dialog to range mode. OK is disabled again until an address is entered.
    fiche->irdbtnConfigPlage->SetChecked(true);
    fiche->RadioConfigClick(fiche->irdbtnConfigPlage);
    EXPECT_FALSE(fiche->ModeBloc());
    EXPECT_FALSE(fiche->btnOk->Enabled());
    // The flag tells which end is being set, true for the first. With no last address yet, the
    // first is copied to it, giving a valid range of one address.
    fiche->ValiderAdressePlage(true, u"10.0.0.4");
    EXPECT_EQ(u"10.0.0.4", fiche->KtPanelEditPlageFin->Caption());
    EXPECT_TRUE(fiche->KtPanelEditPlageFin->Enabled());
    fiche->ValiderAdressePlage(false, u"10.0.0.9");
    std::vector<String> blocs;
    for (const TypeBlocIp& b : fiche->BlocsSaisis())
        blocs.push_back(b.EnChaine(2));
    EXPECT_EQ((std::vector<String>{u"10.0.0.4/30", u"10.0.0.8/31"}), blocs);
    EXPECT_EQ(2, fiche->ilstbxMasquesAAjouter->Items()->Count());
    EXPECT_TRUE(fiche->btnOk->Enabled());
    // A first address above the last moves the last to it; a last below the first, the
    // first; another family replaces both.
    fiche->ValiderAdressePlage(true, u"10.0.0.20");
    EXPECT_EQ(u"10.0.0.20", fiche->KtPanelEditPlageFin->Caption());
    fiche->ValiderAdressePlage(false, u"10.0.0.3");
    EXPECT_EQ(u"10.0.0.3", fiche->KtPanelEditPlageDebut->Caption());
    fiche->ValiderAdressePlage(false, u"::5");
    EXPECT_EQ(u"::5", fiche->KtPanelEditPlageDebut->Caption());
    EXPECT_EQ(u"::5", fiche->KtPanelEditPlageFin->Caption());
}

TEST_F(FicheAjoutPlageIP, EditionDesBlocs) {
    // This test works on the dialogs handed to the hook, not on the fixture's. The pointer is set
    // to null so that TearDown does not free the object a second time.
    fiche->Free();
    fiche = nullptr;
    TypeEditionBlocsIp e;
    e.BlocsIp = {Bloc(u"10.0.0.0", 8), Bloc(u"192.168.1.0", 24)};
    // The blocks are assigned directly, so the names and hints are built by this call before they
    // are read. Both lists share the index of the blocks.
    e.ConstruireDonneesAffichage();
    EXPECT_EQ((std::vector<String>{u"10.0.0.0/8", u"192.168.1.0/24"}), Noms(e));
    EXPECT_EQ(u"Adresses IP de 192.168.1.0 à 192.168.1.255", e.HintsBlocsIp[1]);

    // Validating a designated block without change gives the same list.
    std::vector<String> montres;
    // The hook stands in for the user: it receives the dialog and its return value is taken as the
    // modal result. Recording the caption shows that the dialog opened once, filled with the block
    // at index 1.
    TypeEditionBlocsIp::SimulerDialogue = [&](TFicheAjoutePlageIP& F) {
        montres.push_back(F.KtPanelEditIPDebut->Caption());
        return mrOk;
    };
    EXPECT_TRUE(e.EditerBlocIp(nullptr, 1));
    EXPECT_EQ(std::vector<String>{u"192.168.1.0"}, montres);
    EXPECT_EQ((std::vector<String>{u"10.0.0.0/8", u"192.168.1.0/24"}), Noms(e));

    // A new block touching one already there is joined to it.
    TypeEditionBlocsIp::SimulerDialogue = [](TFicheAjoutePlageIP& F) {
        F.ValiderAdresseBloc(u"192.168.0.0");
        F.icmbxMasque->SetItemIndex(32 - 24);
        F.icmbxMasqueSelect(nullptr);
        return mrOk;
    };
    EXPECT_TRUE(e.EditerBlocIp(nullptr, -1));
    EXPECT_EQ((std::vector<String>{u"10.0.0.0/8", u"192.168.0.0/23"}), Noms(e));

    // Cancelled: untouched.
    TypeEditionBlocsIp::SimulerDialogue = [](TFicheAjoutePlageIP& F) {
        F.ValiderAdresseBloc(u"172.16.0.0");
        return mrCancel;
    };
    // The address typed in the dialog is dropped on mrCancel, and the false result tells the
    // caller that nothing changed.
    EXPECT_FALSE(e.EditerBlocIp(nullptr, 2));
    EXPECT_EQ(2, e.NombreBlocsIp);

    // Both indices are outside the two blocks, and deletion ignores them. Here -1 has no special
    // meaning, unlike in EditerBlocIp.
    for (int32_t i : {-1, 2})
        e.SupprimerBlocIp(i);
    EXPECT_EQ(2, e.NombreBlocsIp);
    // Deleting refreshes the names, hints and count by itself; no further call to
    // ConstruireDonneesAffichage is needed.
    e.SupprimerBlocIp(0);
    EXPECT_EQ(std::vector<String>{u"192.168.0.0/23"}, Noms(e));
    EXPECT_EQ(1u, e.HintsBlocsIp.size());
    EXPECT_EQ(1, e.NombreBlocsIp);
}

// Nothing is asserted here: the test drives the dialog through both modes and captures each one.
// The dialog is shown first, and the second capture comes after the range has been split into
// blocks.
TEST_F(FicheAjoutPlageIP, Capture) {
    fiche->ValiderAdresseBloc(u"192.168.1.0");
    ChoisirPrefixe(24);
    fiche->Show();
    essais::CapturerEcran("bloc");
    fiche->irdbtnConfigPlage->SetChecked(true);
    fiche->RadioConfigClick(fiche->irdbtnConfigPlage);
    fiche->ValiderAdressePlage(true, u"10.0.0.4");
    fiche->ValiderAdressePlage(false, u"10.0.0.9");
    essais::CapturerEcran("plage");
    fiche->Hide();
}

} // namespace
