// The class library's handles of cursors, drops, private fonts and monitors come from the
// platform's handle table: every function taking one accepts a live handle and answers a
// freed one, one of another kind or a made-up value by its failure path, for ever, even
// when the freed handle's slot serves again.

#include "platform/rtl/TableHandles.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/DeposeFichiers.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCursor>
#include <QFile>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

using plateforme::GenreHandle;
using plateforme::HandleDepuisValeur;
using plateforme::ValeurDeHandle;

namespace {

// Hands the drop handle of each WM_DROPFILES to the test while it is live.
class TFenetreHandles : public TWinControl {
    KT_CLASSE(TFenetreHandles, TWinControl)
    KT_TABLE_MESSAGES(TFenetreHandles)
public:
    using TWinControl::TWinControl;
    std::function<void(uint64_t)> SurDepot;

    void WMDropFiles(TMessage& AMessage) {
        if (SurDepot) SurDepot(AMessage.WParam);
    }
};
KT_DEFINIR_CLASSE(TFenetreHandles, TWinControl)
KT_DEFINIR_MESSAGES(TFenetreHandles, KT_MESSAGE(WM_DROPFILES, WMDropFiles))

class HandlesVcl;
using TPendant = std::function<void(uint64_t)>;

struct TGenreVcl {
    const char* Nom;
    GenreHandle Genre;
    // Makes a live handle of the kind, gives it to APendant, then frees it; gives the handle.
    uint64_t (*Vivre)(HandlesVcl& AEssai, const TPendant& APendant);
    // Every function reading a handle of the kind gives the live one's values; null when
    // only the freeing one takes it (Vivre checks that one).
    bool (*Accepte)(HandlesVcl& AEssai, uint64_t AHandle);
    // Every function taking one, the freeing one among them, answers by its failure path.
    bool (*Refuse)(HandlesVcl& AEssai, uint64_t AHandle);
};

void PrintTo(const TGenreVcl& AGenre, std::ostream* ASortie) {
    *ASortie << AGenre.Nom;
}

class HandlesVcl : public ::testing::TestWithParam<TGenreVcl> {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // Made now, so that their first use takes no slot the test frees.
        plateforme::CurseurDuNumero(crDefault);
        ecranFixe_ = Creer<TScreen>(nullptr);
        fenetre_ = Creer<TFenetreHandles>(nullptr);
        fenetre_->SetBounds(50, 50, 300, 200);
        fenetre_->Show();
    }
    void TearDown() override {
        FreeAndNil(fenetre_);
        FreeAndNil(ecran_);
        FreeAndNil(ecranFixe_);
    }

public:
    TFenetreHandles* fenetre_ = nullptr;
    TScreen* ecranFixe_ = nullptr; // gives a live monitor handle of another kind than most
    TScreen* ecran_ = nullptr;     // the screen of the monitor handle being tested
};

// --- Cursors ------------------------------------------------------------------------------

uint64_t VivreCurseur(HandlesVcl&, const TPendant& APendant) {
    const HCURSOR h = plateforme::CurseurDepuisOctets(essais::OctetsCurseur(16, 3, 4));
    APendant(ValeurDeHandle(h));
    EXPECT_TRUE(DestroyCursor(h));
    return ValeurDeHandle(h);
}

// A number of the screen's cursor table that the program does not use.
constexpr TCursor kNumeroEssai = 91;

// The live cursor also fills the number, until its destruction empties it.
bool AccepteCurseur(HandlesVcl&, uint64_t AHandle) {
    const HCURSOR h = HandleDepuisValeur<HCURSOR>(AHandle);
    int32_t x = 0, y = 0, l = 0, t = 0;
    plateforme::DefinirCurseurDuNumero(kNumeroEssai, h);
    return plateforme::CurseurValide(h) && plateforme::InfosCurseur(h, x, y, l, t) && x == 3 &&
           y == 4 && l == 16 && t == 16 && plateforme::CurseurQt(h).shape() == Qt::BitmapCursor &&
           plateforme::CurseurDuNumero(kNumeroEssai) == h;
}

bool RefuseCurseur(HandlesVcl&, uint64_t AHandle) {
    const HCURSOR h = HandleDepuisValeur<HCURSOR>(AHandle);
    int32_t x = -1, y = -1, l = -1, t = -1;
    const bool infos = plateforme::InfosCurseur(h, x, y, l, t);
    const HCURSOR avant = plateforme::CurseurDuNumero(kNumeroEssai);
    plateforme::DefinirCurseurDuNumero(kNumeroEssai, h);
    return !plateforme::CurseurValide(h) && !infos && x == -1 && y == -1 && l == -1 && t == -1 &&
           plateforme::CurseurQt(h).shape() == Qt::ArrowCursor && !DestroyCursor(h) &&
           plateforme::CurseurDuNumero(kNumeroEssai) == avant;
}

// --- Drops --------------------------------------------------------------------------------

const String kFichierDepose = u"/essai/depose.txt";
const TPoint kPointDepose{12, 34};

uint64_t VivreDepose(HandlesVcl& AEssai, const TPendant& APendant) {
    uint64_t donne = 0;
    AEssai.fenetre_->SurDepot = [&](uint64_t AHandle) {
        donne = AHandle;
        APendant(AHandle);
    };
    // The drop is finished once the window has answered.
    EXPECT_TRUE(
        plateforme::DeposerFichiers(AEssai.fenetre_->Handle(), {kFichierDepose}, kPointDepose));
    AEssai.fenetre_->SurDepot = nullptr;
    return donne;
}

bool AccepteDepose(HandlesVcl&, uint64_t AHandle) {
    const HDROP h = HandleDepuisValeur<HDROP>(AHandle);
    Char chemin[64] = {};
    TPoint point;
    const auto longueur = static_cast<uint32_t>(kFichierDepose.size());
    return DragQueryFile(h, 0xFFFFFFFFu, nullptr, 0) == 1 &&
           DragQueryFile(h, 0, chemin, 64) == longueur && String(chemin) == kFichierDepose &&
           DragQueryPoint(h, point) && point == kPointDepose &&
           plateforme::FichierDepose(h, 0) == kFichierDepose;
}

bool RefuseDepose(HandlesVcl&, uint64_t AHandle) {
    const HDROP h = HandleDepuisValeur<HDROP>(AHandle);
    Char chemin[4] = {u'x', 0, 0, 0};
    TPoint point{-1, -1};
    const bool refuse = DragQueryFile(h, 0xFFFFFFFFu, nullptr, 0) == 0 &&
                        DragQueryFile(h, 0, chemin, 4) == 0 && chemin[0] == u'x' &&
                        !DragQueryPoint(h, point) && point == TPoint{-1, -1} &&
                        plateforme::FichierDepose(h, 0).empty();
    DragFinish(h); // ignored
    return refuse;
}

// --- Private fonts ------------------------------------------------------------------------

uint64_t VivrePolice(HandlesVcl&, const TPendant& APendant) {
    QFile fichier("/usr/share/wine/fonts/marlett.ttf");
    EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    const HANDLE h = AddFontMemResourceEx(octets.constData(), static_cast<DWORD>(octets.size()),
                                          nullptr, nullptr);
    APendant(ValeurDeHandle(h));
    // Only its removal takes a font's handle: it accepts a live one, once.
    EXPECT_TRUE(RemoveFontMemResourceEx(h));
    return ValeurDeHandle(h);
}

bool RefusePolice(HandlesVcl&, uint64_t AHandle) {
    return !RemoveFontMemResourceEx(HandleDepuisValeur<HANDLE>(AHandle));
}

// --- Monitors -----------------------------------------------------------------------------

// A screen of its own, whose monitors' handles go with it.
uint64_t VivreMoniteur(HandlesVcl& AEssai, const TPendant& APendant) {
    AEssai.ecran_ = Creer<TScreen>(nullptr);
    const TMonitor* principal = AEssai.ecran_->Monitors(0);
    EXPECT_NE(nullptr, principal);
    const HMONITOR h = principal ? principal->Handle() : nullptr;
    APendant(ValeurDeHandle(h));
    FreeAndNil(AEssai.ecran_);
    return ValeurDeHandle(h);
}

bool AccepteMoniteur(HandlesVcl& AEssai, uint64_t AHandle) {
    TMonitor* principal = AEssai.ecran_->Monitors(0);
    return AEssai.ecran_->FindMonitor(HandleDepuisValeur<HMONITOR>(AHandle)) == principal &&
           principal->Handle() == HandleDepuisValeur<HMONITOR>(AHandle);
}

bool RefuseMoniteur(HandlesVcl& AEssai, uint64_t AHandle) {
    for (const TScreen* ecran : {AEssai.ecran_, AEssai.ecranFixe_})
        if (ecran && ecran->FindMonitor(HandleDepuisValeur<HMONITOR>(AHandle))) return false;
    return true;
}

const TGenreVcl kGenres[] = {
    {"Curseur", GenreHandle::Curseur, VivreCurseur, AccepteCurseur, RefuseCurseur},
    {"DeposeFichiers", GenreHandle::DeposeFichiers, VivreDepose, AccepteDepose, RefuseDepose},
    {"PolicePrivee", GenreHandle::PolicePrivee, VivrePolice, nullptr, RefusePolice},
    {"Moniteur", GenreHandle::Moniteur, VivreMoniteur, AccepteMoniteur, RefuseMoniteur},
};

// The kind and slot of a handle: the table's low 36 bits.
constexpr uint64_t kGenreEtEmplacement = (uint64_t{1} << 36) - 1;

TEST_P(HandlesVcl, HandleLibereRefusePourToujoursMemeQuandSaPlaceResert) {
    const TGenreVcl& g = GetParam();
    const uint64_t ancien = g.Vivre(*this, [&](uint64_t AHandle) {
        ASSERT_NE(0u, AHandle);
        EXPECT_TRUE(!g.Accepte || g.Accepte(*this, AHandle));
    });
    EXPECT_TRUE(g.Refuse(*this, ancien));

    // Live handles of other kinds.
    struct TEtranger {
        GenreHandle Genre;
        uint64_t Valeur;
    };
    const TEtranger etrangers[] = {
        {GenreHandle::Fenetre, ValeurDeHandle(fenetre_->Handle())},
        {GenreHandle::Curseur, ValeurDeHandle(LoadCursor(0, IDC_ARROW))},
        {GenreHandle::Moniteur, ValeurDeHandle(ecranFixe_->Monitors(0)->Handle())},
    };
    const uint64_t nouveau = g.Vivre(*this, [&](uint64_t AHandle) {
        // The freed handle's slot serves again, under a new generation.
        EXPECT_EQ(ancien & kGenreEtEmplacement, AHandle & kGenreEtEmplacement);
        EXPECT_NE(ancien, AHandle);
        struct TCas {
            const char* Nom;
            uint64_t Valeur;
        };
        int local = 0;
        const TCas cas[] = {
            {"the freed handle", ancien},
            {"zero", 0},
            {"minus one", UINT64_MAX},
            {"one, as a counter or an index gave", 1},
            {"an address", reinterpret_cast<uintptr_t>(&local)},
            {"low bits set", AHandle | 1},
            {"next generation", AHandle + (uint64_t{1} << 36)},
        };
        for (const TCas& c : cas) {
            SCOPED_TRACE(c.Nom);
            EXPECT_TRUE(g.Refuse(*this, c.Valeur));
        }
        for (const TEtranger& e : etrangers) {
            if (e.Genre == g.Genre) continue;
            SCOPED_TRACE(static_cast<int>(e.Genre));
            ASSERT_NE(0u, e.Valeur);
            EXPECT_TRUE(g.Refuse(*this, e.Valeur));
        }
        // None of these freed it.
        EXPECT_TRUE(!g.Accepte || g.Accepte(*this, AHandle));
    });
    EXPECT_NE(0u, nouveau);
    EXPECT_TRUE(g.Refuse(*this, nouveau));
    EXPECT_TRUE(g.Refuse(*this, ancien));
}

INSTANTIATE_TEST_SUITE_P(Genres, HandlesVcl, ::testing::ValuesIn(kGenres),
                         [](const ::testing::TestParamInfo<TGenreVcl>& AInfo) {
                             return std::string(AInfo.param.Nom);
                         });

} // namespace
