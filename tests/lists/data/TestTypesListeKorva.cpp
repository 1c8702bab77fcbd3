// The cell record: its texts for every kind and purpose, its caches, the typed cell read
// from a text, its statistics number and look; the grouping information; the grid types.

#include "lists/data/TypesListeKorva.h"

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/ListeChaines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using plateforme::EnUtf8;

namespace {

// Midnight of the day, so the value is a whole number of days.
TDateTime Jour(int a, int m, int j) {
    return plateforme::DateTimeDepuisElements(a, m, j, 0, 0, 0, 0);
}

// Takes the cell by value: the text is cached in the copy, and the caller's record stays unread
// and can still be changed.
String Texte(TypeInfosCell c, TypeInfoCellExport AType = iceDefault) {
    return c.ToString(AType);
}

TypeInfosCell Nombre(double v, int32_t d, TypeAffichageZero z, bool milliers) {
    TypeInfosCell c;
    c.CreateNombre(v, d, z, milliers);
    return c;
}

// Fixed settings, each different from what a note gets without parameters, so the checks can tell
// the two apart.
class TParametresNotesEssai : public TInterfacedObject, public virtual IParametresNotes {
public:
    TypeNote GetBaremeGeneral() override { return 20; }
    bool GetAvecFelicitations() override { return true; }
    int32_t GetNbDecimalesASaisir() override { return 2; }
};

TEST(TypeInfosCell, NombresArrondisGroupesEtZeros) {
    struct TCas {
        double Valeur;
        int32_t Decimales;
        TypeAffichageZero Zero;
        bool Milliers;
        const char16_t* Attendu;
    };
    // Halves go to the even neighbour in the ungrouped cases without decimals, 2.5 giving 2 and
    // 3.5 giving 4, while 0.125 with two decimals goes up to 0,13. Past the digits shown, a large
    // number turns to the exponent form even when grouping is asked for. The zero display rule
    // looks at the value before rounding: 0.001 is written 0,00 even with azVide.
    const TCas cas[] = {
        {1234567.891, 2, azDefaut, true, u"1 234 567,89"},
        {1234567.891, 2, azDefaut, false, u"1234567,89"},
        {2.5, 0, azDefaut, false, u"2"}, // the run time's Round: halves to even
        {3.5, 0, azDefaut, false, u"4"},
        {-2.5, 0, azDefaut, false, u"-2"},
        {2.5, 0, azDefaut, true, u"3"}, // grouped: halves away from zero
        {0.125, 2, azDefaut, false, u"0,13"},
        {12345678901.5, 2, azDefaut, true, u"1,23456789E+10"},
        {0, 2, azDefaut, false, u"0,00"},
        {0, 2, azVide, false, u""},
        {0, 2, azTiret, false, u"-"},
        {0.001, 2, azVide, false, u"0,00"}, // only an exact zero is a zero
    };
    // A new cell for each purpose, so no cached text can answer for another one.
    for (const TCas& c : cas)
        for (const TypeInfoCellExport e : {iceDefault, iceStat, iceCsv})
            EXPECT_EQ(EnUtf8(c.Attendu),
                      EnUtf8(Texte(Nombre(c.Valeur, c.Decimales, c.Zero, c.Milliers), e)))
                << c.Valeur << " " << c.Decimales;
    TypeInfosCell masquee = Nombre(42, 0, azDefaut, false);
    // The mark hides the value whatever the number is.
    masquee.FXXX = true;
    EXPECT_EQ(u"xxx", masquee.ToString(iceCsv));
}

TEST(TypeInfosCell, ZeroVideGardeLesTextesDesImages) {
    // The zero has no text of its own, but the picture beside it still has one: its resource name
    // for statistics, its hint for the csv export. On screen and for the parser, pictures add
    // nothing.
    TypeInfosCell c = Nombre(0, 2, azVide, false);
    c.AddElementsToCell({TElementInfo::CreatePng(u"IMG_COCHE", u"Validé", taVerticalCenter)},
                        taRightJustify);
    EXPECT_EQ(u"", c.ToString(iceDefault));
    EXPECT_EQ(u"IMG_COCHE", c.ToString(iceStat));
    EXPECT_EQ(u"Validé", c.ToString(iceCsv));
    EXPECT_EQ(u"", c.ToString(iceParseur));
}

TEST(TypeInfosCell, DureesHeuresMinutesEtOutil) {
    TypeInfosCell c;
    // Durations are in days, and a day has 1440 minutes. The hours are not brought back under 24:
    // one day and five minutes read 24h05.
    c.CreateDuree(1 + 5.0 / 1440, nullptr, azDefaut);
    EXPECT_EQ(u"24h05", c.ToString(iceDefault));
    // A day has 86400000 milliseconds. Less than one of them counts as zero, on the negative side
    // too, and then follows the zero display rule. Two milliseconds are not zero and read 00h00,
    // even with azVide.
    c.CreateDuree(0.9 / 86400000.0, nullptr, azVide); // under a millisecond: zero
    EXPECT_EQ(u"", c.ToString(iceDefault));
    c.CreateDuree(-0.5 / 86400000.0, nullptr, azTiret);
    EXPECT_EQ(u"-", c.ToString(iceDefault));
    c.CreateDuree(2.0 / 86400000.0, nullptr, azVide);
    EXPECT_EQ(u"00h00", c.ToString(iceDefault));

    // Each method returns its own text, so the result tells which one the cell called and whether
    // the requested format reached it.
    class TOutil : public TInterfacedObject, public virtual IOutilDureeCP {
    public:
        String DureeEnChaine(TypeDuree) override { return u"simple"; }
        Ref<IErreur> TryChaineEnDuree(const String&, TypeDuree&) override { return nullptr; }
        String DureeEnChaineAuFormat(TypeDuree, TypeFormatDureeEnChaine AFormat) override {
            return AFormat == fdcHeuresCentiemes ? u"centièmes" : u"autre";
        }
    };
    Ref<IOutilDureeCP> outil(Creer<TOutil>());
    c.CreateDuree(0.5, outil, azDefaut);
    EXPECT_EQ(u"simple", c.ToString(iceDefault));
    c.CreateDureeAvecFormat(0.5, outil, fdcHeuresCentiemes, azDefaut);
    EXPECT_EQ(u"centièmes", c.ToString(iceDefault));
    EXPECT_EQ(taRightJustify, c.FTxtHAlign);
}

TEST(TypeInfosCell, TextesDesGenres) {
    TypeInfosCell c;
    c.CreateCoche(csCocheVerteAvecCadre, false);
    EXPECT_EQ(u"[X]", c.ToString(iceCsv));
    EXPECT_TRUE(c.EstCoche());
    // The greyed box has a mark of its own in the export but counts as checked, and as 1 in
    // statistics.
    c.CreateCoche(csCocheGriseInactiveAvecCadre, false);
    EXPECT_EQ(u"[/]", c.ToString(iceCsv));
    EXPECT_TRUE(c.EstCoche());
    EXPECT_EQ(1, c.GetStatDouble());
    c.CreateCoche(csCocheVideAvecCadre, true);
    EXPECT_EQ(u"", c.ToString(iceCsv));
    EXPECT_FALSE(c.EstCoche());
    EXPECT_EQ(0, c.GetStatDouble());

    // The parentheses separate the country code from a number. With the code alone they disappear,
    // and with the number alone there is no code to show.
    c.CreateTel(u"33", u"1 23 45 67 89", false);
    EXPECT_EQ(u"(+ 33) 1 23 45 67 89", c.ToString(iceDefault));
    c.CreateTel(u"33", u"", false);
    EXPECT_EQ(u"+ 33", c.ToString(iceDefault));
    c.CreateTel(u"", u"01 23", false);
    EXPECT_EQ(u"01 23", c.ToString(iceDefault));

    c.CreateMonetaire(Currency::DepuisDouble(-1234.5), 2, u"€", true);
    EXPECT_EQ(u"-1 234,50 €", c.ToString(iceDefault));
    EXPECT_DOUBLE_EQ(-1234.5, c.GetStatDouble());
    // Without decimals 1234.5 goes up to 1235, where an ungrouped plain number would go to the
    // even 1234.
    c.CreateMonetaire(Currency::DepuisDouble(1234.5), 0, u"$", false);
    EXPECT_EQ(u"1235 $", c.ToString(iceDefault));

    c.CreateTime(0.5 + 5.0 / 1440);
    EXPECT_EQ(u"12:05", c.ToString(iceDefault));

    c.CreateDate(Jour(2024, 3, 12), TypeDateTimeFormat{dfPrefixeNomJour, dfAnnee4Digits}, 0);
    EXPECT_EQ(u"mar. 12/03/2024", c.ToString(iceDefault));
    EXPECT_EQ(taLeftJustify, c.FTxtHAlign);
    // A second date turns the cell into a period, with its own wording, and centres it. A single
    // date is aligned left.
    c.CreateDate(Jour(2024, 3, 12), TypeDateTimeFormat{dfAnnee4Digits}, Jour(2024, 3, 14));
    EXPECT_EQ(u"du 12/03/2024 au 14/03/2024", c.ToString(iceDefault));
    EXPECT_EQ(taCenter, c.FTxtHAlign);
    // Date 0 stands for no date and gives no text, not the first day of the calendar.
    c.CreateDate(0, TypeDateTimeFormat{dfAnnee4Digits}, 0);
    EXPECT_EQ(u"", c.ToString(iceDefault));

    c.CreateValTexte(0.75, u"kg", u"", 2, azDefaut);
    EXPECT_EQ(u"0,75 kg", c.ToString(iceDefault));
    // With azVide a zero hides everything: neither the unit nor the cell's own text is left.
    c.CreateValTexte(0, u"kg", u"zéro", 2, azVide);
    EXPECT_EQ(u"", c.ToString(iceDefault));

    TParametresNotesEssai parametres;
    // The scale, the congratulations flag and the number of decimals are read from the parameters
    // while the cell is built. Without parameters, further down, the decimals are 0 and the flag
    // is off.
    c.CreateNote(&parametres, 12.5, false, false, true, false);
    EXPECT_EQ(20.0, c.FBaremeGeneral.Valeur);
    EXPECT_TRUE(c.FAvecFelicitations);
    EXPECT_EQ(u"12,50", c.ToString(iceDefault));
    c.CreateNote(nullptr, 12.5, false, false, true, false);
    EXPECT_EQ(0, c.FNbDecimalesASaisir);
    EXPECT_FALSE(c.FAvecFelicitations);
    // The value is a fraction of the scale: 0.5 on a scale of 20 counts as 10 in statistics.
    c.CreateNoteBareme(&parametres, 0.5, 20);
    EXPECT_DOUBLE_EQ(10, c.GetStatDouble());
    c.CreateNoteBareme(&parametres, Type_Note::NoteAbsent, 20);
    // An absence is not a number to multiply by the scale. It must come through unchanged, so the
    // bits are compared and not the values.
    EXPECT_TRUE(Type_Note::MemesBits(Type_Note::NoteAbsent, TypeNote(c.GetStatDouble())));
}

TEST(TypeInfosCell, PartiesJointesSansDoublesEspaces) {
    // A glyph with a hint but neither code nor string: it has something to say in the csv export
    // and nothing in statistics.
    TypeInfoChar a;
    a.HintTessFont = u"a";
    TShapeInfos forme;
    forme.FText = u"c";
    forme.FHint = u"aide";
    TypeInfosCell c;
    c.CreateStd(u" b ", taLeftJustify, {});
    c.AddElementsToCell({TElementInfo::CreateTessFont(a, taVerticalCenter)}, taLeftJustify);
    c.AddElementsToCell({TElementInfo::CreateShapeText(forme, taVerticalCenter)}, taRightJustify);
    c.AddElementsToCell({TElementInfo::CreatePng(u"RES", u"", taVerticalCenter)}, taCenter);
    // The parts are joined from left to right: left elements, text, centred elements, right
    // elements, whatever order they were added in. Each part is trimmed, and an empty one brings
    // no extra space.
    EXPECT_EQ(u"a b [c]", Texte(c, iceCsv));     // the PNG without hint gives an empty part
    EXPECT_EQ(u"b RES aide", Texte(c, iceStat)); // the glyph without code or string: nothing
    EXPECT_EQ(u"b", Texte(c, iceDefault));
    // Replaces the whole csv text, trimmed in turn. It is seen here because Texte worked on
    // copies, so c has no csv text cached yet.
    c.CustomExportCSV = u"  à la place ";
    EXPECT_EQ(u"à la place", Texte(c, iceCsv));

    TypeInfosCell vide;
    // Even an empty list of elements turns a blank record into a custom cell.
    vide.AddElementsToCell({}, taCenter);
    EXPECT_EQ(dwCustom, vide.FDrawCell);
}

TEST(TypeInfosCell, ImagesEtFormesAutourDuTexte) {
    TShapeInfos forme;
    forme.FText = u"Rouge";
    forme.FHint = u"Priorité";
    TypeInfosCell c;
    // The side of the text decides the order of the parts: on the left it comes before the shape,
    // on the right after it. The csv export uses the shape's text in brackets, statistics its
    // hint.
    c.CreateShapeText(forme, taCenter, taAlignTop, u"Urgent", taLeftJustify);
    EXPECT_EQ(u"Urgent [Rouge]", c.ToString(iceCsv));
    c.CreateShapeText(forme, taCenter, taAlignTop, u"Urgent", taRightJustify);
    EXPECT_EQ(u"Priorité Urgent", c.ToString(iceStat));
    c.CreateImage(u"IMG_A", taCenter, u"Une image", taAlignBottom);
    // The picture's description stays with its element. It is exported but does not become the
    // cell's own hint.
    EXPECT_EQ(u"", c.FHint);
    EXPECT_EQ(u"Une image", c.ToString(iceCsv));
    EXPECT_EQ(u"IMG_A", c.ToString(iceStat));
    EXPECT_EQ(taAlignBottom, c.FVAlign);
}

// The fault mended: one cache for each purpose.
TEST(TypeInfosCell, ChaqueUsageASonCache) {
    TypeInfosCell c;
    // HTML is exported as it is written, and gives no text for the other purposes.
    c.CreateHtmlStd(u"<b>Gras</b>");
    EXPECT_EQ(u"", c.ToString(iceDefault));
    EXPECT_EQ(u"", c.ToString(iceStat));
    EXPECT_EQ(u"<b>Gras</b>", c.ToString(iceCsv));
    EXPECT_EQ(u"", c.ToString(iceParseur));

    TypeInfosCell n = Nombre(1.5, 1, azDefaut, false);
    n.AddElementsToCell({TElementInfo::CreatePng(u"RES", u"aide", taVerticalCenter)},
                        taRightJustify);
    EXPECT_EQ(u"1,5", n.ToString(iceDefault));
    EXPECT_EQ(u"1,5 RES", n.ToString(iceStat));
    EXPECT_EQ(u"1,5 aide", n.ToString(iceCsv));
    // Cached: a later change of the value is not seen until a constructor empties them.
    n.FValue = 9;
    EXPECT_EQ(u"1,5", n.ToString(iceDefault));
    // Invalider leaves the cached texts alone: the csv text still reads 1,5 although FValue is 9.
    // Building the cell again is what empties them.
    n.Invalider();
    EXPECT_EQ(u"1,5 aide", n.ToString(iceCsv));
    n.CreateNombre(9, 0, azDefaut, false);
    EXPECT_EQ(u"9", n.ToString(iceDefault));
}

// Drawn controls made without host or canvas, freed at the end.
struct TControlesDessines {
    template <class C>
    C* Creer_() {
        C* c = Creer<C>(nullptr, nullptr, nullptr, false, crDefault);
        // The struct owns the controls and releases them with Free. Cells and elements receive
        // plain pointers, so it must be declared before them and outlive their last use.
        Controles.emplace_back(c, [](TDrawControl* d) { d->Free(); });
        return c;
    }
    std::vector<std::unique_ptr<TDrawControl, void (*)(TDrawControl*)>> Controles;
};

TEST(TypeInfosCell, TextesEtCochesDesControlesDessines) {
    TControlesDessines f;
    auto caseC = [&](bool AChecked) {
        auto* c = f.Creer_<TDrawCheckbox>();
        c->SetCaption(u"Présent");
        c->Checked = AChecked;
        return c;
    };
    auto radio = [&](bool AChecked) {
        auto* r = f.Creer_<TDrawRadioButton>();
        r->SetCaption(u"Oui");
        r->Checked = AChecked;
        return r;
    };
    // Three items, so the valid choices are 0 to 2. The cases also try -1 and 3, which must give
    // an empty text and not a read outside the list.
    auto combo = [&](int32_t AIndex) {
        auto* c = f.Creer_<TDrawCombobox>();
        for (const char16_t* s : {u"Demi-pension", u"Externe", u"Interne"})
            c->Items->Add(s);
        c->ItemIndex = AIndex;
        return c;
    };
    // The two labels differ, and the text is the one for the current state: the right label when
    // on, the left one when off.
    auto interrupteur = [&](bool AActif) {
        auto* t = f.Creer_<TDrawToggleSwitch>();
        t->LibelleGauche = u"Inactif";
        t->LibelleDroit = u"Actif";
        t->Actif = AActif;
        return t;
    };
    auto groupe = [&](std::vector<bool> AChecked) {
        auto* g = f.Creer_<TDrawGroupButtons>();
        const char16_t* captions[] = {u"Lun", u"Mar", u"Mer"};
        for (size_t i = 0; i < AChecked.size(); ++i) {
            TDrawGroupButtons::TGroupButton b;
            b.FCaption = captions[i];
            b.FChecked = AChecked[i];
            // The opposite of FChecked on purpose: a text built from FDown would give "[Mar]" in
            // place of "[Lun] [Mer]".
            b.FDown = !AChecked[i]; // held down by the mouse, not chosen
            g->Boutons.push_back(b);
        }
        return g;
    };
    auto bouton = [&] {
        auto* b = f.Creer_<TDrawButton>();
        b->SetCaption(u"Ouvrir");
        // Pressed and with a caption, yet the cell must give no text and not count as checked.
        b->Enfonce = true;
        return b;
    };
    auto edit = [&] {
        auto* e = f.Creer_<TDrawEdit>();
        // Typed text that the cell does not export.
        e->Texte = u"saisi";
        return e;
    };
    struct TCas {
        const char* Nom;
        TDrawControl* Controle;
        const char16_t* Texte;
        bool Coche;
    };
    // Coche is what EstCoche must answer. A group is not checked even when some of its buttons
    // are, since it has no single state. The null control is a case of its own: it gives no text
    // and is not checked.
    const TCas cas[] = {
        {"case cochée", caseC(true), u"\u25A1", true},
        {"case vide", caseC(false), u"\u25A0", false},
        {"radio coché", radio(true), u"\u25CF", true},
        {"radio vide", radio(false), u"\u25CB", false},
        {"combo", combo(1), u"Externe", false},
        {"combo sans choix", combo(-1), u"", false},
        {"combo hors des éléments", combo(3), u"", false},
        {"interrupteur actif", interrupteur(true), u"Actif", true},
        {"interrupteur inactif", interrupteur(false), u"Inactif", false},
        {"groupe", groupe({true, false, true}), u"[Lun] [Mer]", false},
        {"groupe sans choix", groupe({false, false}), u"", false},
        {"bouton", bouton(), u"", false},
        {"saisie", edit(), u"", false},
        {"aucun contrôle", nullptr, u"", false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeInfosCell cellule;
        cellule.CreateDrawControl(c.Controle, taCenter, taVerticalCenter);
        EXPECT_EQ(EnUtf8(c.Texte), EnUtf8(cellule.ToString(iceCsv)));
        EXPECT_EQ(EnUtf8(c.Texte), EnUtf8(cellule.ToString(iceStat)));
        // On screen and for the parser the control is its own picture: no text.
        EXPECT_EQ(u"", cellule.ToString(iceDefault));
        EXPECT_EQ(u"", cellule.ToString(iceParseur));
        EXPECT_EQ(c.Coche, cellule.EstCoche());
        EXPECT_EQ(c.Coche ? 1 : 0, cellule.GetStatDouble());

        // As a picture element beside a text, the control gives the same text.
        TypeInfosCell texte;
        texte.CreateStd(u"Dupont", taLeftJustify, {});
        texte.AddElementsToCell({TElementInfo::CreateDrawControl(c.Controle, taVerticalCenter)},
                                taRightJustify);
        // The joining space belongs to the control's text: when that is empty, nothing may trail
        // after "Dupont".
        const String attendu = c.Texte[0] ? u"Dupont " + String(c.Texte) : u"Dupont";
        EXPECT_EQ(EnUtf8(attendu), EnUtf8(texte.ToString(iceCsv)));
        EXPECT_EQ(u"Dupont", texte.ToString(iceDefault));
        // Only a drawn-control cell answers for its control.
        EXPECT_FALSE(texte.EstCoche());
    }
}

// A fresh record reads the control's state of the moment: a click on the box shows in the
// next copy.
TEST(TypeInfosCell, LeTexteSuitLEtatDuControle) {
    TControlesDessines f;
    auto* c = f.Creer_<TDrawCheckbox>();
    TypeInfosCell avant;
    avant.CreateDrawControl(c, taCenter, taVerticalCenter);
    // This reading also caches the text in avant, which is why the state after the click is read
    // from a new record.
    EXPECT_EQ(u"\u25A0", avant.ToString(iceCsv));
    c->SetChecked(true);
    TypeInfosCell apres;
    apres.CreateDrawControl(c, taCenter, taVerticalCenter);
    EXPECT_EQ(u"\u25A1", apres.ToString(iceCsv));
    EXPECT_TRUE(apres.EstCoche());
}

TEST(TypeInfosCell, TexteDuParseurSansCasseNiAccents) {
    TypeInfosCell c;
    c.CreateStd(u"  Éléphant Déjà ", taLeftJustify, {});
    // The parser text is trimmed, in lower case and without accents. The displayed text is trimmed
    // and nothing more.
    EXPECT_EQ(u"elephant deja", c.ToString(iceParseur));
    EXPECT_EQ(u"Éléphant Déjà", c.ToString(iceDefault));
    c.CreateStd(u"Œuvre", taLeftJustify, {});
    // Fills the parser cache without asking for a text. For the ligature, the check is that
    // something remains, not which letters.
    c.PreparerChaineParseur();
    EXPECT_FALSE(c.FStringForParseur.empty());
}

TEST(TypeInfosCell, BulleHtmlMarquee) {
    TypeInfosCell c;
    c.CreateHtmlStd(u"<i>x</i>");
    // Without a hint, an HTML cell offers its own HTML as the hint, marked so that it can be told
    // from plain text.
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<i>x</i>", 0), c.ToHint());
    THtmlDocument doc;
    doc.SetHTMLString(u"<b>doc</b>");
    // Given by pointer, so the document has to outlive the reading of the hint.
    c.CreateHtmlCache(&doc);
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<b>doc</b>", 0), c.ToHint());
    // An explicit hint comes before the HTML. A cell with neither, as below, shows its displayed
    // text.
    c.FHint = u"aide";
    EXPECT_EQ(u"aide", c.ToHint());
    TypeInfosCell n = Nombre(3, 0, azDefaut, false);
    EXPECT_EQ(u"3", n.ToHint());
}

TEST(TypeInfosCell, ConstructeursRepartentDeLEtatInitialEnGardantLesBords) {
    TypeInfosCell c;
    EXPECT_EQ(kQuatreBords, c.Borders);
    EXPECT_EQ(taVerticalCenter, c.FVAlign);
    EXPECT_EQ(-1, c.CustomIdEditionSplitted);
    EXPECT_FALSE(c.Initialized());
    // Three fields are changed before rebuilding. The constructor must keep the borders, replace
    // the hint by its argument and put the font colour back to 0.
    c.Borders = TypeCellBorders{cbTop};
    c.FHint = u"ancienne";
    c.FFontColor = 0x123456;
    c.CreateStd(u"x", taCenter, u"aide");
    EXPECT_EQ(TypeCellBorders{cbTop}, c.Borders);
    EXPECT_EQ(u"aide", c.FHint);
    EXPECT_EQ(0, c.FFontColor);
    EXPECT_TRUE(c.Initialized());
    c.CreateValTexte(2, u"%", u"2%", 1, azTiret);
    EXPECT_EQ(dwValTexte, c.FDrawCell);
    EXPECT_EQ(1, c.FDigit);
    EXPECT_EQ(azTiret, c.FAffZero);
    EXPECT_EQ(taRightJustify, c.FTxtHAlign);

    // Arguments taken from the record itself survive its reset.
    c.CreateStd(u"15%", taLeftJustify, u"aide");
    // Both strings belong to the record being reset. If they were read after the reset, the text
    // and the hint would come back empty.
    c.CreateStd(c.FTexte, taCenter, c.FHint);
    EXPECT_EQ(u"15%", c.FTexte);
    EXPECT_EQ(u"aide", c.FHint);
    // The same care for the text reader, which goes on to recognise 15 with the suffix %.
    c.CreateDepuisChaine(c.FTexte);
    EXPECT_EQ(dwValTexte, c.FDrawCell);
    EXPECT_EQ(u"%", c.FSuffix);

    // Places the record in the grid and leaves it uninitialised, although it held a built cell
    // just before.
    c.DefaultInfoCell(TRect{1, 2, 3, 4}, TPoint{5, 6});
    EXPECT_EQ((TRect{1, 2, 3, 4}), c.FCellRect);
    EXPECT_EQ((TPoint{5, 6}), c.FCellPos);
    EXPECT_FALSE(c.Initialized());
}

TEST(TypeInfosCell, LookTotalStatistiquesEtStyles) {
    TypeInfosCell c;
    c.CreateLink(u"https://exemple.fr", nullptr);
    c.SetFontStyle(TFontStyles{fsBold});
    EXPECT_EQ(TFontStyles{fsUnderline}, c.FFontStyle); // links keep their style
    c.Alterne = true;
    c.ColSpan = 3;
    // Turning a cell into a total clears the alternate row colour and the column span, which
    // belong to ordinary lines. A link still keeps its underline and its left alignment.
    c.ConvertToStat();
    EXPECT_EQ(lcTotal, c.FLookCell);
    EXPECT_EQ(TFontStyles{fsUnderline}, c.FFontStyle);
    EXPECT_EQ(TColor(0xD25214), c.FFontColor);
    EXPECT_EQ(taLeftJustify, c.FTxtHAlign);
    EXPECT_FALSE(c.Alterne);
    EXPECT_EQ(0, c.ColSpan);

    c.CreateDate(Jour(2024, 1, 1), {}, 0);
    c.FFontColor = 0xFF;
    // The date becomes bold but stays on the left, where the text below moves to the right.
    c.ConvertToStat();
    EXPECT_EQ(taLeftJustify, c.FTxtHAlign);
    EXPECT_EQ(TFontStyles{fsBold}, c.FFontStyle);
    c.CreateStd(u"t", taLeftJustify, {});
    c.ConvertToStat();
    EXPECT_EQ(taRightJustify, c.FTxtHAlign);

    c.CreateImage(u"A", taLeftJustify, {}, taVerticalCenter);
    // Accepted because the cell is an image. On the text cell below the same call changes nothing,
    // and the element stays empty.
    c.SetSingleElementInfo(TElementInfo::CreatePng(u"B", {}, taVerticalCenter));
    EXPECT_EQ(u"B", c.FSingleElementInfo.FText);
    c.CreateStd(u"t", taLeftJustify, {});
    c.SetSingleElementInfo(TElementInfo::CreatePng(u"B", {}, taVerticalCenter));
    EXPECT_EQ(pkEmpty, c.FSingleElementInfo.FKind);
}

TEST(TypeInfosCell, CellulesDivisees) {
    TypeInfosCell a, b;
    a.CreateStd(u"gauche", taLeftJustify, {});
    b.CreateNombre(2, 0, azDefaut, false);
    TypeInfosCell c;
    // The widths are given in two ways, a percentage for the first part and a reference string for
    // the second. The exported text does not depend on them: the sub-cells' texts are joined by a
    // space.
    c.CreateSplit({a, b},
                  {TypeInfoSplit::CreateRatioPerCent(30), TypeInfoSplit::CreateChaineRef(u"00")},
                  sHorizontal);
    EXPECT_EQ(u"gauche 2", c.ToString(iceCsv));
    ASSERT_EQ(2u, c.FInfosSplit.size());
    EXPECT_EQ(30, c.FInfosSplit[0].FRatioPerCent);
    // The argument is the record's own list, so it must survive the reset, as the strings do in
    // the other constructors. The split descriptions may be missing.
    c.CreateSplit(c.FSplittedCells, {}, sVertical); // from its own sub-cells
    EXPECT_EQ(u"gauche 2", c.ToString(iceCsv));
}

// The typed cell read from a text, as the grid and the parser get it.
TEST(TypeInfosCell, CreateDepuisChaine) {
    struct TCas {
        const char16_t* Texte;
        TypeDrawCell Genre;
        double Valeur;
        int32_t Decimales;
        const char16_t* Suffixe;
        const char16_t* Affiche;
    };
    // Half past eight as a fraction of a day, shared by the duration and the time of day.
    const double hh = 8.5 / 24;
    // The separator decides the kind: 8h30 is a duration, 8:30 a time, 3/4 a fraction that keeps
    // its own writing. When that reading is impossible, as with 25 hours or a zero divisor, the
    // sign is taken as a decimal separator, and 25:30 becomes 25.3 with two decimals. The typed
    // decimals are kept, so 2,50 does not shrink to 2,5. A unit stuck to a whole number is
    // recognised, but "12 kg" with its space stays a text.
    const TCas cas[] = {
        {u"abc", dwTexte, 0, 0, u"", u"abc"},
        {u"12", dwNombre, 12, 0, u"", u"12"},
        {u"-3,25", dwNombre, -3.25, 2, u"", u"-3,25"},
        {u"2,50", dwNombre, 2.5, 2, u"", u"2,50"},
        {u"3/4", dwValTexte, 0.75, 2, u"", u"3/4"},
        {u"-3/4 kg", dwValTexte, -0.75, 2, u"kg", u"-3/4 kg"},
        {u"3/0", dwNombre, 3, 1, u"", u"3,0"}, // not a fraction: '/' as a decimal separator
        {u"8h30", dwDuree, hh, 0, u"30", u"08h30"},
        {u"15%", dwValTexte, 15, 0, u"%", u"15%"},
        {u"20€", dwValTexte, 20, 0, u"€", u"20€"},
        {u"1 234,5", dwNombre, 1234.5, 1, u"", u"1234,5"},
        {u"12.5 kg", dwValTexte, 12.5, 1, u"kg", u"12.5 kg"},
        {u"12 kg", dwTexte, 0, 0, u"", u"12 kg"},
        {u"8:30", dwTime, hh, 0, u"", u"08:30"},
        {u"25:30", dwNombre, 25.3, 2, u"", u"25,30"}, // not a time: ':' as a decimal separator
        {u"x12", dwTexte, 0, 0, u"", u"x12"},
    };
    for (const TCas& c : cas) {
        TypeInfosCell cellule;
        cellule.CreateDepuisChaine(c.Texte);
        const std::string nom = EnUtf8(c.Texte);
        EXPECT_EQ(c.Genre, cellule.FDrawCell) << nom;
        // A tolerance, since values such as 8.5 / 24 have no exact binary form.
        EXPECT_NEAR(c.Valeur, cellule.FValue, 1e-12) << nom;
        EXPECT_EQ(c.Decimales, cellule.FDigit) << nom;
        EXPECT_EQ(EnUtf8(c.Suffixe), EnUtf8(cellule.FSuffix)) << nom;
        EXPECT_EQ(EnUtf8(c.Affiche), EnUtf8(cellule.ToString(iceDefault))) << nom;
    }
    TypeInfosCell duree;
    duree.CreateDepuisChaine(u"8h30");
    // For a duration the hours go to the prefix and the minutes, 30 in the table above, to the
    // suffix.
    EXPECT_EQ(u"8", duree.FPrefix);

    // A whole date is a date, not the fraction 12/3 followed by "/2024".
    TypeInfosCell date;
    date.CreateDepuisChaine(u"12/03/2024");
    EXPECT_EQ(dwDate, date.FDrawCell);
    EXPECT_EQ(Jour(2024, 3, 12).Valeur, date.FValue);
    EXPECT_EQ(u"12/03/2024", date.ToString(iceDefault));

    TypeInfosCell vide;
    vide.CreateStd(u"x", taCenter, u"aide");
    vide.Borders = TypeCellBorders{cbLeft};
    // An empty text puts back the whole initial state, the four borders included, whereas the
    // other constructors keep the borders they find.
    vide.CreateDepuisChaine(u"");
    EXPECT_FALSE(vide.Initialized());
    EXPECT_EQ(u"", vide.FHint);
    EXPECT_EQ(kQuatreBords, vide.Borders);
}

TEST(TypeInfoCumul, NiveauxEtDeploiement) {
    // Level 0 asked for with three levels becomes level 1.
    TypeInfoCumul c = TypeInfoCumul::CreateLevel(true, 0, 3, dcLigne);
    EXPECT_EQ(1, c.FLevel);
    EXPECT_EQ(3, c.FLevelMax);
    EXPECT_EQ(-1, c.CustomColIndex);
    EXPECT_TRUE(c.AvecCouleurs);
    EXPECT_TRUE(c.EstDeployable());
    // Here the maximum is raised too, from 1 to 2, above the corrected level.
    c = TypeInfoCumul::CreateLevel(true, 0, 1, dcLigne);
    EXPECT_EQ(1, c.FLevel);
    EXPECT_EQ(2, c.FLevelMax);
    // With no level at all nothing is corrected, and there is nothing to expand.
    c = TypeInfoCumul::CreateLevel(true, 0, 0, dcLigne);
    EXPECT_EQ(0, c.FLevel);
    EXPECT_FALSE(c.EstDeployable());
    // Level and maximum are equal, so there is no deeper level to open.
    c = TypeInfoCumul::CreateLevel(true, 2, 2, dcLigne);
    EXPECT_FALSE(c.EstDeployable()); // last level
    // Level 1 of 2 would leave something to expand; it is the title kind that prevents it.
    c = TypeInfoCumul::CreateLigneSeule(false, dcTitre);
    EXPECT_EQ(1, c.FLevel);
    EXPECT_EQ(2, c.FLevelMax);
    EXPECT_FALSE(c.EstDeployable()); // a title
    c.DeclarerTypeCellule(ccRepetition);
    EXPECT_EQ(ccRepetition, c.FCelluleCumul);
    // The escape takes exactly four hexadecimal digits, so the final 3 is a separate character:
    // the symbol is followed by the level.
    EXPECT_EQ(u"\uE95D3", TypesListeKorva::LibelleBoutonNiveau(3));
}

TEST(TypesGrille, CoordonneesGeometrieEtCadrans) {
    EXPECT_EQ(TListCoord::Create(1, 5), TListCoord::Create(1, 5));
    EXPECT_NE(TListCoord::Create(1, 5), TListCoord::Create(5, 1));
    TListOrmelDrawInfo info;
    // Resets the column indexes alone. The row index still reads 0 until ReinitialiserRows is
    // called, and -1 means no index.
    info.ReinitialiserColonnes();
    EXPECT_EQ(-1, info.GetIndexCol(pcRight, vPartielle));
    EXPECT_EQ(0, info.GetIndexRow(plBottomFixed, vPartielle));
    info.ReinitialiserRows();
    EXPECT_EQ(-1, info.GetIndexRow(plBottomFixed, vPartielle));
    TypeDelimiteurCadranMatrix cadrans;
    cadrans.Reinitialiser();
    EXPECT_EQ(-1, cadrans.GetLimite(cmVertNormal, lFin));
    // Sets the limits of one quadrant. The left one, checked at the end, must keep the -1 of the
    // reset.
    cadrans.SetLimites(cmTopFixed, 2, 7);
    EXPECT_EQ(2, cadrans.GetLimite(cmTopFixed, lDebut));
    EXPECT_EQ(7, cadrans.GetLimite(cmTopFixed, lFin));
    EXPECT_EQ(-1, cadrans.GetLimite(cmLeftFixed, lDebut));
}

} // namespace
