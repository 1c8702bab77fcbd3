// The port asked in place: free text (spaces removed, a service name read), a number, the
// reserved-port warning, the refusals with their messages, the port kept when refused, and
// the same over a list's current cell, where the warning is never shown.

#include "lists/grid/VclSaisiePort.h"

#include "lists/grid/SaisieCelluleListe.h"
#include "platform/vcl/InterfacesComposants.h"
#include "tests/support/SaisieEnPlaceEssai.h"

namespace {

// A list whose current cell is its second row.
class TListeEssai : public TWinControl,
                    public TInterfacesComposant,
                    public virtual ICelluleCouranteListe {
    KT_CLASSE(TListeEssai, TWinControl)
public:
    using TWinControl::TWinControl;
    bool GetRectCelluleCourante(TRect& AR) override {
        AR = Rect(40, 20, 120, 40);
        return true;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TListeEssai, TWinControl, ICelluleCouranteListe)

namespace {

using namespace VclSaisiePort;

const String RS_Reserve80 = u"80 est un numéro de port TCP réservé. Il est possible que cela "
                            u"pose des problèmes de compatibilité avec d'autres applications.";

class SaisiePort : public essais::SaisieEnPlaceEssai {
protected:
    bool Port(uint16_t& APort, bool ATexteLibre, const std::vector<uint16_t>& AInterdits = {},
              bool AModal = false) {
        return SaisirPort(APort, panneau_, Rect(3, 2, 190, 22), touche_, ATexteLibre, false, AModal,
                          true, AInterdits);
    }

    TypeToucheDeValidation touche_ = tvAucune;
};

TEST_F(SaisiePort, SaisiesEtVerifications) {
    struct TCas {
        const char* Tape;
        bool TexteLibre;
        std::vector<uint16_t> Interdits;
        bool Reponse;
        uint16_t Port; // the caller's port afterwards (1234 before)
        std::vector<String> Messages;
    };
    const TCas cas[] = {
        {"8 0 8 0", true, {}, true, 8080, {}},
        {"http", true, {}, true, 80, {RS_Reserve80}},
        {"pasdeservice",
         true,
         {},
         false,
         1234,
         {u"Impossible de trouver le service pasdeservice. Vérifier l'orthographe ou définir "
          u"le service."}},
        {"70000", true, {}, false, 1234, {u"70000 n'est pas un numéro de port valide."}},
        {"49300",
         true,
         {49300, 49400},
         false,
         1234,
         {u"Le port 49300 n'est pas autorisé dans ce contexte"}},
        // As a number: only digits are typed, the warning all the same.
        {"80", false, {}, true, 80, {RS_Reserve80}},
        {"8a08",
         false,
         {},
         true,
         808,
         {RS_Reserve80.substr(0, 0) + u"808" + RS_Reserve80.substr(2)}},
        {"49400",
         false,
         {49400},
         false,
         1234,
         {u"Le port 49400 n'est pas autorisé dans ce contexte"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Tape);
        boites_->Boites.clear();
        Gestes({[&](TWinControl* champ) {
            // The first text is the port, selected.
            EXPECT_EQ(u"1234", static_cast<TCustomEdit*>(champ)->Text());
            EXPECT_EQ(4, static_cast<TCustomEdit*>(champ)->SelLength());
            Saisie(c.Tape, Qt::Key_Tab)(champ);
        }});
        uint16_t port = 1234;
        EXPECT_EQ(c.Reponse, Port(port, c.TexteLibre, c.Interdits, true));
        EXPECT_EQ(c.Port, port);
        EXPECT_EQ(tvTabulationAvant, touche_);
        EXPECT_EQ(c.Messages, Messages());
        for (const auto& b : boites_->Boites) {
            EXPECT_EQ(tmsInformation, b.Genre);
            EXPECT_EQ(bmsValider, b.Boutons);
            EXPECT_TRUE(b.Modal);
        }
        EXPECT_EQ(0u, GestesRestants());
    }
}

TEST_F(SaisiePort, AnnulationEtSaisieEnCours) {
    // Escape: refused, the port kept, nothing shown.
    Gestes({Saisie("99", Qt::Key_Escape)});
    uint16_t port = 1234;
    EXPECT_FALSE(Port(port, true));
    EXPECT_EQ(1234, port);

    // A click on a port panel while another input is open only closes that input.
    Gestes({[this](TWinControl* c) {
        Touche(c, Qt::Key_End);
        Taper(c, "7");
        uint16_t autre = 21;
        TypeToucheDeValidation t = tvRetour;
        EXPECT_FALSE(SaisirPort(autre, autre_, Rect(0, 0, 50, 20), t, true, false, true, true, {}));
        EXPECT_EQ(21, autre);
        EXPECT_EQ(tvAucune, t);
        EXPECT_EQ(0, autre_->ComponentCount());
    }});
    EXPECT_TRUE(Port(port, true));
    EXPECT_EQ(12347, port);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SaisiePort, DansUneCellule) {
    auto* liste = Creer<TListeEssai>(forme_);
    liste->SetParent(forme_);
    liste->SetBounds(240, 20, 110, 100);
    Gestes({[](TWinControl* c) {
        EXPECT_EQ(Rect(40, 20, 120, 40), c->BoundsRect());
        Saisie("http", Qt::Key_Return)(c);
    }});
    uint16_t port = 0;
    TypeToucheDeValidation t = tvAucune;
    // The reserved-port warning is never shown in a list.
    EXPECT_TRUE(SaisirPortDansCellule(port, liste, t, true, {}));
    EXPECT_EQ(80, port);
    EXPECT_EQ(tvRetour, t);
    EXPECT_TRUE(Messages().empty());

    // A refusal is shown modally; the port stays.
    Gestes({Saisie("49300", Qt::Key_Return)});
    EXPECT_FALSE(SaisirPortDansCellule(port, liste, t, true, {49300}));
    EXPECT_EQ(80, port);
    ASSERT_EQ(1u, boites_->Boites.size());
    EXPECT_EQ(u"Le port 49300 n'est pas autorisé dans ce contexte", boites_->Boites[0].Texte);
    EXPECT_TRUE(boites_->Boites[0].Modal);

    // A list without a current cell opens nothing.
    EXPECT_FALSE(SaisirPortDansCellule(port, autre_, t, true, {}));
}

} // namespace
