// The stacking order of the windows: shown and raised windows go on top, sent-back ones to
// the bottom, hidden ones keep their place, gone ones leave; and the visible and enabled
// states of a window as the system reads them; the enumeration of the process's own
// top-level windows, their owner, class name and text, and WM_CLOSE making one go.

#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PileFenetres : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    TForm* Fiche() { return Creer<TForm>(app_, CreateNew); }

    // The shown order from the main form's peers upward: the handles met walking GW_HWNDPREV.
    static std::vector<HWND> VersLeHaut(HWND ADepart) {
        std::vector<HWND> vues;
        for (HWND h = ADepart; h; h = GetWindow(h, GW_HWNDPREV))
            vues.push_back(h);
        return vues;
    }

    TApplication* app_ = nullptr;
};

TEST_F(PileFenetres, LesFenetresMontreesEtMiseEnAvantMontentLesRenvoyeesDescendent) {
    TForm* a = Fiche();
    TForm* b = Fiche();
    TForm* c = Fiche();
    TForm* jamais = Fiche();
    a->Show();
    b->Show();
    c->Show();
    const HWND ha = a->Handle(), hb = b->Handle(), hc = c->Handle();
    EXPECT_EQ(VersLeHaut(ha), (std::vector<HWND>{ha, hb, hc}));
    EXPECT_EQ(GetWindow(ha, GW_HWNDFIRST), hc);
    EXPECT_EQ(GetWindow(hc, GW_HWNDLAST), ha);
    EXPECT_EQ(GetWindow(hc, GW_HWNDNEXT), hb);
    EXPECT_EQ(GetWindow(ha, GW_HWNDNEXT), nullptr);

    a->BringToFront();
    EXPECT_EQ(VersLeHaut(hb), (std::vector<HWND>{hb, hc, ha}));
    // Hidden, it keeps its place; shown again, it comes on top.
    c->Hide();
    EXPECT_EQ(VersLeHaut(hb), (std::vector<HWND>{hb, hc, ha}));
    c->Show();
    EXPECT_EQ(VersLeHaut(hb), (std::vector<HWND>{hb, ha, hc}));
    c->SendToBack();
    EXPECT_EQ(VersLeHaut(hc), (std::vector<HWND>{hc, hb, ha}));
    // A freed window leaves the order; one never shown is in none.
    b->Free();
    EXPECT_EQ(VersLeHaut(hc), (std::vector<HWND>{hc, ha}));
    EXPECT_EQ(GetWindow(jamais->Handle(), GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(hb, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(ha, 99), nullptr);
    for (TForm* f : {a, c, jamais})
        f->Free();
}

TEST_F(PileFenetres, LesFenetresEnfantsSontOrdonneesParmiLeursSoeurs) {
    TForm* f = Fiche();
    auto* x = new TWinControl(f);
    auto* y = new TWinControl(f);
    x->SetParent(f);
    y->SetParent(f);
    EXPECT_EQ(GetWindow(x->Handle(), GW_HWNDPREV), y->Handle());
    EXPECT_EQ(GetWindow(x->Handle(), GW_HWNDFIRST), y->Handle());
    x->BringToFront();
    EXPECT_EQ(GetWindow(x->Handle(), GW_HWNDNEXT), y->Handle());
    EXPECT_EQ(GetWindow(x->Handle(), GW_HWNDPREV), nullptr);
    f->Free();
}

TEST_F(PileFenetres, VisibleEtActiveCommeLeSystemeLesLit) {
    TForm* montree = Fiche();
    TForm* cachee = Fiche();
    montree->Show();
    auto* enfant = new TWinControl(montree);
    enfant->SetParent(montree);
    auto* enfantCache = new TWinControl(cachee);
    enfantCache->SetParent(cachee);
    auto* inactif = new TWinControl(montree);
    inactif->SetParent(montree);
    inactif->SetEnabled(false);
    auto* sousInactif = new TWinControl(inactif);
    sousInactif->SetParent(inactif);

    const struct {
        const char* Nom;
        HWND Fenetre;
        bool Visible, Active;
    } cas[] = {
        {"montree", montree->Handle(), true, true},
        {"cachee", cachee->Handle(), false, true},
        {"enfant montre", enfant->Handle(), true, true},
        {"enfant d'une cachee", enfantCache->Handle(), false, true},
        {"desactive", inactif->Handle(), true, false},
        // The system does not count a disabled parent.
        {"sous un desactive", sousInactif->Handle(), true, true},
        {"handle d'aucune fenetre", reinterpret_cast<HWND>(uintptr_t(0x1230)), false, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(IsWindowVisible(c.Fenetre), c.Visible) << c.Nom;
        EXPECT_EQ(IsWindowEnabled(c.Fenetre), c.Active) << c.Nom;
    }
    // A modal loop disables the other windows, not their controls.
    void* fenetres = DisableTaskWindows();
    EXPECT_FALSE(IsWindowEnabled(montree->Handle()));
    EXPECT_TRUE(IsWindowEnabled(enfant->Handle()));
    EnableTaskWindows(fenetres);
    EXPECT_TRUE(IsWindowEnabled(montree->Handle()));
    montree->Free();
    cachee->Free();
}

// The main thread's top-level windows that were shown, topmost first; a window without a
// form's WM_CLOSE handling is hidden by it, as the system makes such a window go.
TEST_F(PileFenetres, EnumereLesFenetresDuProcessusLaPlusHautePremiere) {
    TForm* a = Fiche();
    TForm* b = Fiche();
    a->SetCaption(u"Fiche A");
    b->SetPopupParent(a);
    auto* bulle = new TWinControl(nullptr);
    bulle->SetCaption(u"Bulle");
    bulle->SetBounds(10, 10, 50, 20);
    a->Show();
    b->Show();
    bulle->Show();
    Fiche()->Handle(); // never shown: in no enumeration

    std::vector<HWND> vues;
    const auto noter = [&vues](HWND AFenetre, LPARAM) {
        vues.push_back(AFenetre);
        return true;
    };
    EXPECT_TRUE(EnumThreadWindows(plateforme::IdThreadPrincipal(), noter, 0));
    EXPECT_EQ((std::vector<HWND>{bulle->Handle(), b->Handle(), a->Handle()}), vues);
    vues.clear();
    EXPECT_TRUE(EnumWindows(
        [&vues](HWND AFenetre, LPARAM) {
            vues.push_back(AFenetre);
            return false; // stops at the first
        },
        0));
    EXPECT_EQ(std::vector<HWND>{bulle->Handle()}, vues);
    EXPECT_FALSE(EnumThreadWindows(plateforme::IdThreadPrincipal() + 1, noter, 0));

    EXPECT_EQ(a->Handle(), GetWindow(b->Handle(), GW_OWNER));
    EXPECT_EQ(nullptr, GetWindow(a->Handle(), GW_OWNER));
    EXPECT_EQ(u"TForm", GetClassName(a->Handle()));
    EXPECT_EQ(u"Fiche A", GetWindowText(a->Handle()));
    EXPECT_EQ(u"", GetClassName(reinterpret_cast<HWND>(uintptr_t(0x1230))));

    // The window itself is disabled, its control's Enabled stays; the answer is the state
    // it had.
    EXPECT_FALSE(EnableWindow(a->Handle(), false));
    EXPECT_FALSE(IsWindowEnabled(a->Handle()));
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(EnableWindow(a->Handle(), true));
    EXPECT_TRUE(IsWindowEnabled(a->Handle()));

    bulle->Perform(WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(bulle->Handle()));
    bulle->Free();
}

} // namespace
