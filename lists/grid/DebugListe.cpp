/*
 * Builds the inspector's commands and HTML from the grid's live state, and runs the grid's own
 * painting and hint code to measure them. For the hint report, RapportSurAccederHint fills one
 * TypeEvaluationColonne per visible column, LigneRapport turns it into a table row with the
 * wording of Suggestion, and Rapport wraps the rows. The painting tools share the static
 * TracePeintureActive: ProceduresPeinture puts it back after use, while Espionner and
 * ClampInViewPireCellule leave it as they set it. Column names, group titles and the handler's
 * texts are escaped where they enter the HTML.
 */
#include "lists/grid/DebugListe.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Format.h"
#include "platform/system/DossierTemporaire.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <set>

using KtHTMLUtils::EchapperHtml;

namespace DebugListe {

namespace {

// The icon-font glyphs of the report's automatic-hint column.
constexpr TypeCodeChar kGlypheHintAuto = 61553;
constexpr TypeCodeChar kGlypheSansHintAuto = 59713;
constexpr int32_t kTailleGlyphe = 16;

String Glyphe(TypeCodeChar ACode) {
    TypeInfoChar info;
    info.CreateBasic(ACode, clBlack, efsNormal, rGrand);
    return KtTessFont::GlypheEnHtml(kTailleGlyphe, info, clBlack);
}

} // namespace

String Titre(const String& ATitre) {
    return Format(
        u"<div style=\"font-weight: bold; font-size: 11pt; margin-bottom: 3px;\">%s</div>",
        {ATitre});
}

// A handler that gave no text leaves both counts at 0, and the answer then rests on the automatic
// hint. Once Differences reaches kMaxComptes the row loop has stopped early, so the counts are
// printed. For example, 0 differences with 12 duplicates suggests a useless handler, while 3 with
// 12 suggests a specific handler or an error.
String Suggestion(const TypeEvaluationColonne& E) {
    if (E.Differences == 0 && E.Doublons == 0)
        return E.HintAutoTrouve ? String(u"Le hint auto fonctionne")
                                : Format(u"Stoppé à %d test auto, pas de données !", {E.TestsAuto});
    if (E.Differences == 0) return u"DOUBLONS (100%) => SurAccederHint inutile ?";
    if (E.Differences < kMaxComptes)
        return E.Doublons == 0
                   ? String(u"Aucun doublon => SurAccederHint spécifique ?")
                   : String(u"Différence et doublons trouvés => SurAccederHint spécifique ou "
                            u"erreur ? ?");
    if (E.Doublons == 0)
        return Format(u"Stoppé à %d différences trouvées => SurAccederHint spécifique (à "
                      u"conserver) ?",
                      {E.Differences});
    return Format(u"Stoppé à %d différences trouvées, et %d doublons => SurAccederHint "
                  u"spécifique ou erreur ?",
                  {E.Differences, E.Doublons});
}

// PremiereDifference is kept raw until here and escaped once. With duplicates but no difference it
// is empty, so that cell stays blank. The glyph is already HTML and goes in as it is.
String LigneRapport(const String& ANomColonne, const TypeEvaluationColonne& E) {
    String gestionnaire = E.Differences == 0 && E.Doublons == 0
                              ? String(u"SurAccederHint ne renvoie rien")
                              : EchapperHtml(E.PremiereDifference);
    // Added after the escaping, otherwise the red markup would show as text.
    if (E.LargeurSup)
        gestionnaire = u"<span style=\"color: red;\"><b>LRG SUP !</b></span> " + gestionnaire;
    return Format(u"<tr><td>%s</td><td>%d</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td></tr>",
                  {EchapperHtml(ANomColonne), E.Doublons, E.Differences, gestionnaire,
                   Glyphe(E.HintAutoTrouve ? kGlypheHintAuto : kGlypheSansHintAuto),
                   EchapperHtml(Suggestion(E))});
}

// The rows go in unchanged: each must already be a complete, escaped table row with six cells, in
// the order of the headings below.
String Rapport(const std::vector<String>& ALignes, bool AAvecDifferences) {
    if (ALignes.empty()) return u"<div>Erreur données</div>";
    String r = AAvecDifferences
                   ? String(u"<div>DessinerCellule : conserver seulement les hints non "
                            u"déductibles dans SurAccederHint</div><div>GetInfosCell : "
                            u"renseigner seulement les hints non déductibles dans "
                            u"TypeInfosCell.HintCell</div>")
                   : String(u"<div>AUCUNE DIFFERENCE TROUVEE - Supprimer SurAccederHint ???"
                            u"</div>");
    r += u"<div style=\"color: red;\">Pour être sûr : pré-remplir qq lignes en entier, avec si "
         u"possible toutes les combinaisons métiers pouvant faire varier les hints</div><table "
         u"border=\"1\"><tr><th>NomColonne</th><th>Doublons</th><th>Différents</th>"
         u"<th>SurAccederHint</th><th>Hint auto</th><th>Suggestion</th></tr>";
    for (const String& ligne : ALignes)
        r += ligne;
    return r + u"</table>";
}

} // namespace DebugListe

namespace {

// "#RRGGBB" of a colour, system colours resolved.
String CouleurHexa(TColor ACouleur) {
    static constexpr char16_t kChiffres[] = u"0123456789ABCDEF";
    const TColorRef rgb = ColorToRGB(ACouleur);
    String r = u"#";
    // A TColorRef holds red in its low byte and blue in its third, the reverse of the HTML order,
    // so the bytes are read from the low end. 0x00FF8000 gives 00, 80, FF, hence "#0080FF".
    for (const uint32_t octet : {rgb & 0xFFu, (rgb >> 8) & 0xFFu, (rgb >> 16) & 0xFFu}) {
        r += kChiffres[octet >> 4];
        r += kChiffres[octet & 0xF];
    }
    return r;
}

// The class name without its first "TInfoColonne", case ignored.
String NomClasseCourt(const String& ANom) {
    // The prefix must stay in lower case, since it is searched in the lowered copy. The index
    // found there is then used on the original, which holds because lowering keeps the length.
    // "TInfoColonneNom" gives "Nom"; a name without the prefix comes back whole.
    static constexpr std::u16string_view kPrefixe = u"tinfocolonne";
    const String minuscule = plateforme::MinusculesAscii(ANom);
    const size_t i = minuscule.find(kPrefixe);
    if (i == String::npos) return ANom;
    String r = ANom;
    r.erase(i, kPrefixe.size());
    return r;
}

// A column or group without this button passes null and gets an empty table cell, which keeps the
// later cells under their headings.
String GlypheBouton(const TDrawButton* ABouton) {
    return ABouton ? KtTessFont::GlypheEnHtml(16, ABouton->Glyphe, clBlack) : String();
}

} // namespace

// --- commands ---------------------------------------------------------------------------------

std::unique_ptr<TDbgCommandList> TDebugListe::Commandes() {
    auto liste = std::make_unique<TDbgCommandList>();
    // One handler serves both spy commands; the number registered with each, 1 or 0, tells them
    // apart.
    const auto espion = TDbgCommand::TCmdProc::De<&TKorvaListe::CommandeEspionDebug>(&FListe);
    liste->AjouterCommande(u"Activer espion structure peintures", espion, 1, nullptr);
    liste->AjouterCommande(u"Désactiver espion structure peintures", espion, 0, nullptr);
    liste->AjouterCommande(
        u"ClampInView pire cellule",
        TDbgCommand::TCmdProc::De<&TKorvaListe::CommandePireCelluleDebug>(&FListe), 0, nullptr);
    // Several columns often share a class: the set leaves one command per class and lists them in
    // sorted order. Null entries of the creation table are skipped.
    std::set<String> classes;
    const TTableInfoColonneOrdreCreation& creation = FListe.ColonnesOrdreCreation();
    for (int32_t i = 0; i < creation.Count(); ++i)
        if (creation[i]) classes.insert(creation[i]->ClassName());
    for (const String& c : classes)
        liste->AjouterCommandeClasse(u"Ouvrir unité infocolonne " + c, c);
    if (IInterfaceurListe* interfaceur = FListe.Interfaceur()) {
        const String table = interfaceur->GetNomClasseTable();
        liste->AjouterCommandeClasse(u"Ouvrir unité table affichage " + table, table);
    }
    // Without an owner's handler there is nothing to compare with the automatic hints, so the
    // export is not offered. Infos makes the same test before it builds the report.
    if (FListe.AvecSurAccederHintProprietaire())
        liste->AjouterCommande(
            u"Exporter le rapport éradication SurAccederHint",
            TDbgCommand::TCmdProc::De<&TKorvaListe::CommandeExporterRapportDebug>(&FListe), 0,
            nullptr);
    return liste;
}

// The flag is static, so it acts on the painting of every grid; the repaint makes the change show
// at once on this one.
void TDebugListe::Espionner(bool AActif) {
    TPeintresCellules::TracePeintureActive = AActif;
    FListe.Repeindre();
}

void TDebugListe::ClampInViewPireCellule() {
    TPeintresCellules::TracePeintureActive = true;
    // The maximum must go back to 0 before the export, or a higher count from an earlier painting
    // would keep this run's cells from being recorded.
    FListe.FTraceMax = 0;
    FListe.CliquerExportProprietaire();
    const TListCoord pire = FListe.FTraceMaxCellule;
    // The recorded cell is checked against the present counts before it is used as a position in
    // the grid.
    if (pire.X < 0 || pire.Y < 0 || pire.X >= FListe.FColCount || pire.Y >= FListe.FRowCount)
        return;
    FListe.ClampInView(pire);
    if (FListe.EstLigneDonnees(pire.Y))
        FListe.AffecterSelection(
            TypeEnsemble<Cardinal>::Create({Cardinal(pire.Y - FListe.FFixedRows + 1)}));
}

// --- sections ---------------------------------------------------------------------------------

std::unique_ptr<TypeDicoDebug> TDebugListe::Infos(TypesDebugGenerique AOptions) {
    auto dico = std::make_unique<TypeDicoDebug>();
    dico->Ajouter(dgInfos, Format(u"FixedCols: %d", {FListe.FFixedCols}));
    dico->Ajouter(dgInfos, Format(u"FixedRows: %d", {FListe.FFixedRows}));
    // The report calls the owner's handler over many cells, so it is built on explicit request and
    // not with the plain counts.
    if (AOptions.Contient(dgSurAccederHint) && FListe.AvecSurAccederHintProprietaire())
        dico->Ajouter(dgSurAccederHint,
                      DebugListe::Titre(u"Evaluation SurAccederHint") + RapportSurAccederHint());
    if (AOptions.Contient(dgInfosColonnes)) {
        const bool decrites = FListe.ColonnesOrdreCreation().Count() > 0;
        if (FListe.FColCount == 0 && !decrites) {
            dico->Ajouter(dgInfos, DebugListe::Titre(u"Aucune colonne"));
        } else if (decrites) {
            // One counter runs through both tables, so the visible columns must be written first.
            // With 3 visible columns, the second table starts at 4. The two calls stand in
            // separate statements to keep that order.
            int32_t rang = 1;
            String texte = DebugListe::Titre(u"Triées visibles") + TableColonnes(true, rang);
            texte += DebugListe::Titre(u"Triées toutes") + TableColonnes(false, rang);
            dico->Ajouter(dgInfosColonnes, texte);
        } else {
            dico->Ajouter(dgRecommande, u"<div style=\"color: red; font-weight: bold;\">Liste "
                                        u"codée sans InfoColonnes !");
        }
        if (!FListe.GroupesColonnes().Vide()) dico->Ajouter(dgInfosColonnes, TableGroupes());
        FListe.Repeindre();
    }
    return dico;
}

String TDebugListe::TableColonnes(bool AVisibles, int32_t& ARang) {
    String lignes;
    if (AVisibles) {
        const TTableInfoColonneOrdonnee& visibles = FListe.ColonnesVisibles();
        for (int32_t i = 0; i < visibles.Count(); ++i)
            if (visibles[i]) lignes += LigneColonne(*visibles[i], ARang++, true);
    } else {
        const TTableInfoColonneOrdreCreation& creation = FListe.ColonnesOrdreCreation();
        // A rank of 0 or less means the column is not displayed. This keeps the columns of the
        // first table out of the second one, although creation order holds them all.
        for (int32_t i = 0; i < creation.Count(); ++i)
            if (creation[i] && FListe.RangVisibleColonne(creation[i]->Numero) <= 0)
                lignes += LigneColonne(*creation[i], ARang++, false);
    }
    if (lignes.empty()) return String();
    return u"<table border=\"1\"><tr><th>Rang</th><th>TInfoColonne</th><th>Numero</th><th>Nom</"
           u"th><th>Long</th><th>Court</th><th>DPI96</th><th>Largeur</th><th>LuePersistance</"
           u"th><th>BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>Rect</th></tr>" +
           lignes + u"</table>";
}

// ARang counts from 1, so with 2 fixed columns ranks 1 and 2 get the fixed colours. The red of
// ToujoursVisible wins over the fixed font colour, but the background still follows the rank. A
// column that is neither has no colour of its own in the style.
String TDebugListe::LigneColonne(TAbstractInfoColonne& C, int32_t ARang, bool AVisible) {
    const bool fixe = ARang <= FListe.FFixedCols;
    String couleur;
    if (C.ToujoursVisible)
        couleur = u"color: red;";
    else if (fixe)
        couleur = Format(u"color: %s;", {CouleurHexa(FListe.FPeintres->CouleurPoliceEtat(
                                            TListOrmelDrawState{gdFixed}, clNone))});
    const TColor fond = FListe.FPeintres->CouleurFondEtat(fixe ? TListOrmelDrawState{gdFixed}
                                                               : TListOrmelDrawState{});
    String r = Format(u"<tr style=\"%sbackground-color: %s;\">", {couleur, CouleurHexa(fond)});
    r += Format(u"<td>%d</td>", {ARang});
    // These eleven cells, with the rank before and the rectangle after, match the thirteen
    // headings of TableColonnes one for one. A column added here needs its heading there.
    for (const String& texte :
         {EchapperHtml(NomClasseCourt(C.ClassName())), IntToStr(C.Numero), EchapperHtml(C.Nom),
          EchapperHtml(C.TitreLong), EchapperHtml(C.TitreCourt), IntToStr(C.LargeurDefautDPI96()),
          IntToStr(C.Largeur), String(C.LargeurLuePersistance() ? u"True" : u"False"),
          GlypheBouton(C.BtnTitlePopupMenu()), GlypheBouton(C.BtnTitleAction()),
          GlypheBouton(C.BtnTitleParametre())})
        r += Format(u"<td>%s</td>", {texte});
    // A column that is not displayed has no meaningful rectangle, so none is read from it.
    r += AVisible ? Format(u"<td>%s</td>", {RectEnTexte(C.DisplayRect())})
                  : String(u"<td>Null</td>");
    return r + u"</tr>";
}

String TDebugListe::TableGroupes() {
    String r = u"<table border=\"1\"><caption>Groupes de colonnes</caption><tr><th>ID</th><th>"
               u"Titre</th><th>Rect</th><th>BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>"
               u"NomsColonnes</th><th>Row</th></tr>";
    const TGroupesColonnes& groupes = FListe.GroupesColonnes();
    for (int32_t i = 0; i < groupes.Count(); ++i) {
        const TGroupeColonne& g = groupes[i];
        String rect;
        // Three states are told apart: the group was painted, it has a width but its painting was
        // not done, or it was never laid out. The last two also turn the whole row red and bold.
        if (g.PeintureOk)
            rect = RectEnTexte(g.Rect);
        else if (g.Rect.Width() > 0)
            rect = RectEnTexte(g.Rect) + u"<br/>DessinerCelluleTitre à éradiquer";
        else
            rect = u"Groupe non appliqué<br/>peinture écrasée";
        // Holds three complete cells, which is why the row format below puts its fourth %s outside
        // any td.
        String boutons;
        for (const TDrawButton* b : {g.BtnPopup, g.BtnAction, g.BtnParametres})
            boutons += Format(u"<td>%s</td>", {GlypheBouton(b)});
        String noms;
        for (const String& n : g.NomsColonnes)
            noms += EchapperHtml(n) + u"<br />";
        r += Format(
            u"<tr style=\"%s\"><td>%d</td><td>%s</td><td>%s</td>%s<td>%s</td><td>%d</td></tr>",
            {String(g.PeintureOk ? u"" : u"color: red; font-weight: bold;"), g.ID,
             EchapperHtml(g.Titre), rect, boutons, noms, g.Row});
    }
    return r + u"</table>";
}

// --- the hint report --------------------------------------------------------------------------

String TDebugListe::HintAutomatique(int32_t ACol, int32_t ARow) {
    // A hint that raises an Exception counts as no hint, so one failing cell does not end the
    // report. In the comparison an empty result differs from any handler text and is counted as a
    // difference.
    try {
        return FListe.HintAutomatiqueProprietaire(ACol, ARow);
    } catch (const Exception&) {
        return String();
    }
}

// Each visible column is walked down its data rows until one of its three counts reaches
// kMaxComptes. Every row asks the handler first; its text is compared with the automatic hint, and
// an empty one leads to a search for an automatic hint. The counts start again at 0 for each
// column, while avecDifferences gathers over all of them.
String TDebugListe::RapportSurAccederHint() {
    using DebugListe::kMaxComptes;
    const int32_t colonnes = FListe.ColonnesVisibles().Count();
    std::vector<String> lignes;
    bool avecDifferences = false;
    FListe.DebuterProgressionProprietaire();
    // The owner's handler may raise: the dial goes all the same.
    struct TFinProgression {
        TKorvaListe& L;
        ~TFinProgression() { L.MasquerProgressionProprietaire(); }
    } fin{FListe};
    for (int32_t i = 0; i < colonnes; ++i) {
        FListe.AfficherProgressionProprietaire(0, colonnes, i);
        TAbstractInfoColonne* colonne = FListe.ColonneVisibleA(i);
        const String nom = colonne ? colonne->Nom : String();
        DebugListe::TypeEvaluationColonne e;
        for (int32_t row = FListe.FFixedRows; row < FListe.FRowCount; ++row) {
            // Tested before the row is handled, so a count can reach 200 but not pass it. A column
            // where no count gets there is read to its last row.
            if (e.Doublons >= kMaxComptes || e.Differences >= kMaxComptes ||
                e.TestsAuto >= kMaxComptes)
                break;
            int32_t largeur = 0;
            // The handler receives a column and a data line numbered from 1, while HintAutomatique
            // takes the grid's own indexes. With 1 fixed row, i = 0 and row = 1 are passed as 1
            // and 1.
            const String texte =
                FListe.SurAccederHintProprietaire(i + 1, row - FListe.FFixedRows + 1, nom, largeur);
            if (largeur > 0) e.LargeurSup = true;
            if (!texte.empty()) {
                if (HintAutomatique(i, row) != texte) {
                    // The increment comes after the test, so the text is noted at the first
                    // difference and later ones just count. The row noted is the grid's index,
                    // fixed rows included.
                    if (e.Differences++ == 0)
                        e.PremiereDifference = Format(u"Row %d, %s\r\n", {row, texte});
                } else {
                    ++e.Doublons;
                }
            } else if (!e.HintAutoTrouve) {
                ++e.TestsAuto;
                e.HintAutoTrouve = !HintAutomatique(i, row).empty();
            }
        }
        avecDifferences = avecDifferences || e.Differences > 0;
        lignes.push_back(DebugListe::LigneRapport(nom, e));
    }
    return DebugListe::Rapport(lignes, avecDifferences);
}

// The bytes start with the UTF-8 byte order mark, so that a browser reads the accents correctly
// when the page declares no encoding. An empty path means that the writing failed, and nothing is
// opened.
String TDebugListe::ExporterRapportSurAccederHint() {
    // A file of its own in the account's private folder, and only that file opened: a
    // fixed shared path could be a link planted by another account.
    const std::string octets = "\xEF\xBB\xBF" + plateforme::EnUtf8(RapportSurAccederHint()) + "\n";
    const String chemin =
        plateforme::EcrireFichierTemporairePrive(FListe.NomProprietaire() + u"-", u".html", octets);
    if (!chemin.empty()) plateforme::OuvrirAvecBureau(chemin);
    return chemin;
}

// --- paint procedures of a cell ---------------------------------------------------------------

std::vector<String> TDebugListe::ProceduresPeinture(const TListCoord& ACell) {
    std::vector<String> procedures;
    TPeintresCellules& peintres = *FListe.FPeintres;
    // The painters add names to this list as they draw. It is emptied before the early returns so
    // that names from an earlier cell do not remain in it.
    peintres.FPeintresExterieurs.clear();
    // Drawing here while the grid is already painting would swap its export canvas and trace flag
    // in the middle of that work, so the answer is then empty.
    if (ACell.X < 0 || ACell.X >= FListe.FColCount || FListe.FEnPeinture) return procedures;
    TListOrmelDrawInfo info;
    FListe.CalcDrawInfo(info);
    if (FListe.SurAvancer) FListe.SurAvancer(ACell);
    const TMetaInfosCell* m = FListe.MetaCelluleCouvrante(ACell);
    if (!m) return procedures;
    std::unique_ptr<TCanvasExportCSV> mesure =
        TCanvasExportCSV::CreateCanvas(FListe.FBitmap->Canvas(), 0, 0, meInfosCell);
    mesure->PrepareNextCellExportCSV(m->FCellRect);
    // The cell is drawn from a copy, which leaves the grid's stored description as it was.
    TMetaInfosCell copie = *m;
    // Both the export canvas and the spy flag are saved before they are replaced. The spy must be
    // on for names to be noted, whatever the user chose.
    TCanvasExportCSV* avant = FListe.FCanvasExport;
    FListe.FCanvasExport = mesure.get();
    const bool espion = TPeintresCellules::TracePeintureActive;
    TPeintresCellules::TracePeintureActive = true;
    try {
        FListe.DessinerMetaCellule(info, copie);
    } catch (...) {
        // The measuring canvas dies when this function is left, so the grid must get its former
        // pointer back before the exception goes on, or it would keep a dangling one.
        FListe.FCanvasExport = avant;
        TPeintresCellules::TracePeintureActive = espion;
        throw;
    }
    FListe.FCanvasExport = avant;
    TPeintresCellules::TracePeintureActive = espion;
    procedures = peintres.FPeintresExterieurs;
    return procedures;
}
