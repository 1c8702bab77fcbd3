/*
 * Builds a deterministic grouped list for tests: a four-level table, the columns that render it
 * and the pictures its check boxes use. CreerTableGroupee lays out regions, departments, agencies
 * and data lines, with values computed from each line's index, so the same dimensions give the
 * same content. PreparerGrilleGroupee then adds one column per kind to a grid, connects the grid
 * to the table and sizes it, so the table must be filled first. When cells are drawn, each column
 * looks its line up in the shared table and answers by its kind, with separate paths for data
 * lines, grouping lines and the grand total row.
 */
#include "tests/lists/grid/ListeGroupeeEssai.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/vcl/Polices.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <array>
#include <deque>
#include <string>

namespace essais {

namespace {

// The lengths of these arrays take part in the generated values through std::size, so adding or
// removing an entry changes the content of nearly every line, not just the lines using that entry.
const char16_t* const kPrenoms[] = {u"Élodie", u"Loïc",   u"Maëlle",   u"Jérôme", u"Anaïs",
                                    u"Cédric", u"Noémie", u"François", u"Zoé",    u"Benoît",
                                    u"Hélène", u"Théo",   u"Océane"};
const char16_t* const kNoms[] = {u"Dupont",   u"Lefèvre",    u"Gérard",   u"Müller",    u"Boucher",
                                 u"Rousseau", u"Barthélemy", u"Fournier", u"Chevalier", u"Lemaître",
                                 u"Mercier",  u"Faure",      u"Bézier",   u"Giraud",    u"Perrin",
                                 u"Noël",     u"Durand"};
const char16_t* const kVilles[] = {u"Besançon", u"Orléans",   u"Nîmes",     u"Saint-Étienne",
                                   u"Lyon",     u"Périgueux", u"Angoulême", u"Cherbourg",
                                   u"Béziers",  u"Évreux",    u"Montluçon", u"Sète"};
const char16_t* const kRegions[] = {u"Auvergne", u"Bretagne", u"Occitanie", u"Normandie",
                                    u"Provence", u"Alsace",   u"Picardie",  u"Lorraine",
                                    u"Limousin", u"Savoie"};
const char16_t* const kCommentaires[] = {u"à livrer", u"urgent", u"relancé", u"en stock"};

// The glyphs of the three states, in their colours.
TypeInfoChar GlypheEtat(int32_t AEtat) {
    // TColor holds blue, green and red from its high byte to its low one, unlike the QColor values
    // further down: 0x008CFF is red FF, green 8C, blue 00, an orange. Any state other than 0 and 1
    // takes the red glyph.
    TypeInfoChar g;
    switch (AEtat) {
    case 0:
        g.CreateBasic(C_icon_ok, TColor(0x2E9A3C), efsNormal, rNormal);
        break;
    case 1:
        g.CreateBasic(C_icon_warning_sign, TColor(0x008CFF), efsNormal, rNormal);
        break;
    default:
        g.CreateBasic(C_icon_remove, TColor(0x1C1CC8), efsNormal, rNormal);
        break;
    }
    return g;
}

// A 13 x 13 check box: a grey frame on white, with a green tick, a grey tick or nothing.
std::string OctetsCoche(int32_t ACote, QColor ACoche, bool AAvecCoche) {
    // The tick is laid out on a 13-unit square and scaled by ACote / 13, so a side of 9 puts its
    // first point near (2.1, 4.5). Antialiasing is switched on only after the frame is drawn,
    // which keeps the frame's one-pixel lines sharp. ACoche is ignored when AAvecCoche is false.
    QImage image(ACote, ACote, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawRect(0, 0, ACote - 1, ACote - 1);
    if (AAvecCoche) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ACoche, 2));
        const double u = ACote / 13.0;
        p.drawPolyline(
            QPolygonF{QPointF(3 * u, 6.5 * u), QPointF(5.5 * u, 9 * u), QPointF(10 * u, 3.5 * u)});
    }
    p.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return std::string(octets.constData(), size_t(octets.size()));
}

} // namespace

TValeursLigne ValeursLigne(int64_t I) {
    TValeursLigne v;
    v.Nom = String(kPrenoms[I % std::size(kPrenoms)]) + u" " +
            kNoms[(I / std::size(kPrenoms)) % std::size(kNoms)];
    v.Ville = kVilles[(I * 7) % std::size(kVilles)];
    v.Etat = int32_t((I * 5 + I / 3) % 3);
    v.Coche = I % 3 == 0;
    v.Quantite = int32_t((I * 37) % 500 + 1);
    v.Montant = double((I * 7919) % 100000) / 100;
    return v;
}

String HtmlLigne(int64_t I) {
    return u"<b>Lot " + IntToStr(int32_t(I % 97 + 1)) + u"</b> <i>" +
           kCommentaires[I % std::size(kCommentaires)] + u"</i>";
}

// AIndice counts from 0 over the whole table for its level. Region names repeat after ten, so
// later ones carry their index to stay distinct: index 10 gives "Région Auvergne 10". The other
// levels show the index plus one.
String LibelleGroupe(int32_t ANiveau, int32_t AIndice) {
    switch (ANiveau) {
    case 1:
        return u"Région " + String(kRegions[AIndice % std::size(kRegions)]) +
               (AIndice >= int32_t(std::size(kRegions)) ? u" " + IntToStr(AIndice) : String());
    case 2:
        return u"Département " + IntToStr(AIndice + 1);
    default:
        return u"Agence n° " + IntToStr(AIndice + 1);
    }
}

// --- the table -------------------------------------------------------------------------------

bool TTableGroupee::ComparerLignesSurColonne(const TypeLigneGroupee& A, const TypeLigneGroupee& B,
                                             Integer AColonne, Integer& AResultat) {
    // Only these two column values are compared here; for others AResultat is left untouched and
    // the result is false. Code is numbered in creation order, parent before children, so
    // ascending Code reproduces the order of the tree.
    if (AColonne != 0 && AColonne != -2) return false;
    AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
    return true;
}

void TTableGroupee::RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal,
                                          const TypeLigneGroupee& L) {
    // Each level's caption in the name column, indented by its level; every column paints
    // its part of the line (the totals in theirs).
    AInfo = TypeInfoCumul::CreateLevel(L.Deploye, L.Niveau, 4, dcLigneCustom);
    // Index 1 is the position of the caption column in the list of PreparerGrilleGroupee; moving
    // that column means changing this value too.
    AInfo.CustomColIndex = 1;
    AInfo.OptionsCumul.Inclure(ocSelectionnable);
    AInfo.Texte = L.Libelle;
    // Only regions get the plus button; departments and agencies keep the default buttons.
    if (L.Niveau == 1) AInfo.BoutonsCumul = {bcPlus};
}

// Walks the tree depth first, adding each grouping line before its children because they need the
// number AjouterLigne returned for it. With 2 regions, 3 departments, 2 agencies and 5 lines, it
// adds 2 + 6 + 12 + 60 = 80 lines, 60 of them data.
TTableGroupee* CreerTableGroupee(const TDimensionsListeGroupee& D,
                                 const std::function<bool(int32_t, int32_t)>& ARepliee) {
    TTableGroupee* table = Creer<TTableGroupee>();
    int32_t code = 0;
    int64_t donnee = 0;
    // Next index per level, used at 1 to 3. The counters are not reset under a new parent, so
    // department and agency numbers run on through the table.
    int32_t groupes[4] = {0, 0, 0, 0};
    // The sums of a run of data lines, before its grouping line goes in (it is their parent).
    const auto sommes = [](int64_t ADebut, int64_t ANombre, TypeLigneGroupee& ALigne) {
        int64_t quantite = 0;
        double montant = 0;
        for (int64_t i = ADebut; i < ADebut + ANombre; ++i) {
            const TValeursLigne v = ValeursLigne(i);
            quantite += v.Quantite;
            montant += v.Montant;
        }
        // Summed in 64 bits, then stored in 32: at no more than 500 a line, a group fits up to
        // about 4.29 million lines.
        ALigne.Quantite = int32_t(quantite);
        ALigne.Montant = montant;
        ALigne.NbLignes = int32_t(ANombre);
    };
    // donnee still points to the first data line of the group when this runs, so the group covers
    // the ANombre lines from there. It must therefore be called before the loop that advances
    // donnee.
    const auto groupe = [&](int32_t ANiveau, Cardinal APere, int64_t ANombre) {
        TypeLigneGroupee l{};
        l.Code = ++code;
        l.Indice = groupes[ANiveau]++;
        l.Niveau = ANiveau;
        l.Libelle = LibelleGroupe(ANiveau, l.Indice);
        l.NumeroPere = APere;
        l.Cumul = true;
        // An empty ARepliee leaves every group unfolded; otherwise it is asked once per group,
        // with the level and the index within that level.
        l.Deploye = !(ARepliee && ARepliee(ANiveau, l.Indice));
        sommes(donnee, ANombre, l);
        return table->AjouterLigne(l);
    };
    // Data lines under one group of each level. Starting from a 64-bit value keeps the products in
    // 64 bits: 5 lines, 2 agencies and 3 departments give 5, 10 and 30.
    const int64_t parAgence = D.Lignes;
    const int64_t parDepartement = parAgence * D.Agences;
    const int64_t parRegion = parDepartement * D.Departements;
    for (int32_t r = 0; r < D.Regions; ++r) {
        const Cardinal region = groupe(1, 0, parRegion);
        for (int32_t d = 0; d < D.Departements; ++d) {
            const Cardinal departement = groupe(2, region, parDepartement);
            for (int32_t a = 0; a < D.Agences; ++a) {
                const Cardinal agence = groupe(3, departement, parAgence);
                for (int32_t i = 0; i < D.Lignes; ++i, ++donnee) {
                    const TValeursLigne v = ValeursLigne(donnee);
                    TypeLigneGroupee l{};
                    l.Code = ++code;
                    // On a data line Indice is the data index, not a group index; HtmlLigne and
                    // LigneEnErreur are later called with it.
                    l.Indice = int32_t(donnee);
                    l.Niveau = 4;
                    l.Libelle = v.Nom;
                    l.Ville = v.Ville;
                    l.Etat = v.Etat;
                    l.Coche = v.Coche;
                    l.Quantite = v.Quantite;
                    l.Montant = v.Montant;
                    l.NumeroPere = agence;
                    table->AjouterLigne(l);
                    table->QuantiteTotale += v.Quantite;
                    table->MontantTotal += v.Montant;
                }
            }
        }
    }
    table->NombreLignesDonnees = donnee;
    // The sort fields are given by name as strings, so renaming a field of the line type calls for
    // the same change here. The recalculations come last, once all lines are in and the sort is
    // declared.
    table->DeclarerChampTri(u"NumeroPere", u"Cumul", {}, u"Deploye", u"ChampTri", u"Visible");
    table->Interfaceur()->SetColonnesTri({0, -1});
    table->RecalculerChampBool();
    table->RecalculerTri();
    return table;
}

// --- the columns -----------------------------------------------------------------------------

TColonneGroupee::TColonneGroupee(TGenreColonneGroupee AGenre, const String& ATitre,
                                 int32_t ALargeur, TTableGroupee* ATable, TKorvaListe* AGrille)
    : TInfoColonne(ATitre, ALargeur, {}), FGenre(AGenre), FTable(ATable), FGrille(AGrille) {
    // The table and grid are kept for use at each drawing, so both must still exist whenever the
    // column is drawn.
    TitreLong = TitreCourt = ATitre;
    SetEditable(AGenre == TGenreColonneGroupee::Libelle || AGenre == TGenreColonneGroupee::Ville);
}

bool TColonneGroupee::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&,
                                   TypeInfosCell& AInfosCell) {
    // A number without a line yields false and leaves the cell as it was; the other methods that
    // look a line up also check for null.
    const TypeLigneGroupee* l = FTable->Contenu(ANumero);
    if (!l) return false;
    switch (FGenre) {
    case TGenreColonneGroupee::Coche:
        AInfosCell.CreateCoche(l->Coche ? csCocheVerteAvecCadre : csCocheVideAvecCadre, false);
        break;
    case TGenreColonneGroupee::Libelle:
        AInfosCell.CreateStd(l->Libelle, taLeftJustify, {});
        break;
    case TGenreColonneGroupee::Ville:
        AInfosCell.CreateStd(l->Ville, taLeftJustify, {});
        break;
    case TGenreColonneGroupee::Etat:
        AInfosCell.CreateTessFontInfos(GlypheEtat(l->Etat), taCenter, taVerticalCenter);
        break;
    case TGenreColonneGroupee::Quantite:
        AInfosCell.CreateNombre(l->Quantite, 0, azDefaut, false);
        break;
    case TGenreColonneGroupee::Montant:
        AInfosCell.CreateNombre(l->Montant, 2, azDefaut, true);
        break;
    case TGenreColonneGroupee::Commentaire:
        AInfosCell.CreateHtmlStd(HtmlLigne(l->Indice));
        break;
    case TGenreColonneGroupee::Controle:
        // Painted by DessinerCellule.
        return false;
    }
    AInfosCell.Alterne = true;
    return true;
}

bool TColonneGroupee::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& /*AInfosCumul*/,
                                          TypeInfosCell& ACellule) {
    const TypeLigneGroupee* l = FTable->Contenu(ANumero);
    if (!l) return false;
    switch (FGenre) {
    // The grey tick is chosen from the level alone, without reading the lines. It holds for
    // agencies of two lines or more, since only one line in three is checked.
    case TGenreColonneGroupee::Coche:
        // An agency whose lines are not all checked.
        if (l->Niveau == 3)
            ACellule.CreateCoche(csCocheGriseAvecCadre, false);
        else
            ACellule.CreateStd({}, taLeftJustify, {});
        break;
    case TGenreColonneGroupee::Libelle:
        // The line's caption, after its arrow and buttons.
        break;
    default:
        // Nothing of the line in the other columns: an empty cell in the line's colour; the
        // totals paint themselves over it (DessinerCumulPersonnalise).
        ACellule.CreateStd({}, taLeftJustify, {});
        break;
    }
    return true;
}

bool TColonneGroupee::GetFixedInfosCell(uint32_t, TypeFixedCellKind ACellKind, int32_t,
                                        TListOrmelDrawState&, TypeInfosCell& AInfosCell) {
    // Only the bottom row is answered here, from the totals gathered while the table was built, so
    // folding groups does not change them.
    if (ACellKind != fckFixedBottomRow) return false;
    switch (FGenre) {
    case TGenreColonneGroupee::Libelle:
        AInfosCell.CreateStd(u"Total général", taLeftJustify, {});
        AInfosCell.SetFontStyle(TFontStyles{fsBold});
        break;
    case TGenreColonneGroupee::Quantite:
        AInfosCell.CreateNombre(double(FTable->QuantiteTotale), 0, azDefaut, true);
        break;
    case TGenreColonneGroupee::Montant:
        AInfosCell.CreateNombre(FTable->MontantTotal, 2, azDefaut, true);
        break;
    default:
        AInfosCell.CreateStd({}, taLeftJustify, {});
        break;
    }
    // Applied after the switch so that captions, totals and empty cells share one look across the
    // row.
    AInfosCell.AppliquerLookTotal(tsDarkTotal);
    return true;
}

void TColonneGroupee::DessinerCellule(int32_t, int32_t ARow, TRect& ARect,
                                      TListOrmelDrawState AState) {
    if (FGenre != TGenreColonneGroupee::Controle) return;
    const TypeLigneGroupee* l = FTable->Contenu(FGrille->NumeroDeLigne(ARow));
    // Grouping lines stop here: their Indice is a group index and would mean something else to
    // LigneEnErreur.
    if (!l || l->Niveau != 4) return;
    // Counted before the error test, so Peintes includes the cells that throw; Peintes minus
    // Levees is the number that reached DrawStdCell. The exception is left to the caller.
    ++Peintes;
    if (LigneEnErreur(l->Indice)) {
        ++Levees;
        throw Exception(u"Contrôle impossible");
    }
    FGrille->Peintres().DrawStdCell(ARect, u"Conforme", AState, taCenter, {}, 0, bsClear,
                                    taVerticalCenter);
}

String TColonneGroupee::TexteTotal(const TypeLigneGroupee& ALigne) const {
    TypeInfosCell c;
    if (FGenre == TGenreColonneGroupee::Quantite)
        c.CreateNombre(ALigne.NbLignes > 0 ? double(ALigne.Quantite) / ALigne.NbLignes : 0, 1,
                       azDefaut, false);
    else if (FGenre == TGenreColonneGroupee::Montant)
        c.CreateNombre(ALigne.Montant, 2, azDefaut, true);
    else
        return {};
    return c.ToString(iceDefault);
}

void TColonneGroupee::DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect,
                                                const TRect&, TListOrmelDrawState AState,
                                                const TypeInfoCumul& AInfosCumul) {
    if (FGenre != TGenreColonneGroupee::Quantite && FGenre != TGenreColonneGroupee::Montant) return;
    const TypeLigneGroupee* l = FTable->Contenu(ANumero);
    if (!l) return;
    // The mean quantity of a data line of the group, the sum of its amounts: dark on the
    // regions, light below.
    const TypeTotalStyle style = FGenre == TGenreColonneGroupee::Quantite ? tsAverage
                                 : AInfosCumul.FLevel == 1                ? tsDarkTotal
                                                                          : tsLightTotal;
    FGrille->DrawTotalCell(ACellRect, TexteTotal(*l), AState, taRightJustify, style,
                           TFontStyles{fsBold});
}

// Left empty because the bottom row's content comes from GetFixedInfosCell.
void TColonneGroupee::DessinerFixedBottomRow(int32_t, int32_t, const TRect&, TListOrmelDrawState) {}

// Returns the first visible column of that kind, or null if there is none. The cast skips columns
// of other classes.
TColonneGroupee* ColonneGroupee(TKorvaListe& AGrille, TGenreColonneGroupee AGenre) {
    for (int32_t i = 0; i < AGrille.ColonnesVisibles().Count(); ++i)
        if (auto* c = dynamic_cast<TColonneGroupee*>(AGrille.ColonnesVisibles()[i]))
            if (c->Genre() == AGenre) return c;
    return nullptr;
}

// --- pictures and the grid -------------------------------------------------------------------

void EnregistrerImagesCoches() {
    // The static initialiser runs the registration once per process, however often grids are
    // prepared.
    static const bool fait = [] {
        // Registration receives a raw pointer into these strings. A deque does not move its
        // elements on push_back, and being static it keeps the bytes in place after this function
        // returns.
        static std::deque<std::string> octets;
        const auto enregistrer = [](const char16_t* ANom, std::string AOctets) {
            octets.push_back(std::move(AOctets));
            plateforme::EnregistrerRessource(ANom, RT_RCDATA,
                                             reinterpret_cast<const uint8_t*>(octets.back().data()),
                                             octets.back().size());
        };
        const QColor vert(0x3C, 0x9A, 0x3C), gris(0x90, 0x90, 0x90);
        // Two sizes of three pictures, six resources in all; the small ones are 9 pixels wide and
        // add "Petit" to the name.
        for (const bool petit : {false, true}) {
            const int32_t cote = petit ? 9 : 13;
            const String suffixe = petit ? u"Petit" : u"";
            enregistrer((u"CocheVerteAvecCadre" + suffixe).c_str(), OctetsCoche(cote, vert, true));
            enregistrer((u"CocheGriseAvecCadre" + suffixe).c_str(), OctetsCoche(cote, gris, true));
            enregistrer((u"CocheVideAvecCadre" + suffixe).c_str(), OctetsCoche(cote, vert, false));
        }
        return true;
    }();
    (void)fait;
}

TRessourcesAffichageEssai::TRessourcesAffichageEssai() : FPolice(InstallerPoliceTessFont()) {
    // If an image cache is already registered it is left in place and FCache stays null, which
    // tells the destructor not to remove it. With nested instances the one that registered the
    // cache must be destroyed last.
    if (TSingletonDictionnaireExtensions::Connait(GuidDeTypeInterface<IGestionCacheImages>()))
        return;
    Ref<IGestionCacheImages> cache(Creer<TGestionCacheImages>(false, false));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {GuidDeTypeInterface<IGestionCacheImages>()}, cache.Get());
    FCache = cache;
}

TRessourcesAffichageEssai::~TRessourcesAffichageEssai() {
    if (FPolice) RemoveFontMemResourceEx(FPolice);
    if (!FCache) return;
    TSingletonDictionnaireExtensions::SupprimerExtension(
        GuidDeTypeInterface<IGestionCacheImages>());
}

// ALargeurTotale of zero or less keeps the listed widths. T must outlive its use by the grid,
// whose columns hold its address.
void PreparerGrilleGroupee(TGrilleGroupee& G, TTableGroupee& T, int32_t ALargeurTotale) {
    EnregistrerImagesCoches();
    struct TColonne {
        TGenreColonneGroupee Genre;
        const char16_t* Titre;
        int32_t Largeur;
    };
    static const TColonne colonnes[] = {
        {TGenreColonneGroupee::Coche, u"", 24},
        {TGenreColonneGroupee::Libelle, u"Libellé", 230},
        {TGenreColonneGroupee::Ville, u"Ville", 120},
        {TGenreColonneGroupee::Etat, u"État", 50},
        {TGenreColonneGroupee::Quantite, u"Quantité", 80},
        {TGenreColonneGroupee::Montant, u"Montant", 110},
        {TGenreColonneGroupee::Commentaire, u"Commentaire", 190},
        {TGenreColonneGroupee::Controle, u"Contrôle", 90},
    };
    int32_t somme = 0;
    for (const TColonne& c : colonnes)
        somme += c.Largeur;
    G.SetFixedCols(0);
    G.SetDefaultRowHeight(TKorvaListe::HauteurLigneNiveau(G.NiveauHauteurLignes(), G.CurrentPPI()));
    for (const TColonne& c : colonnes) {
        // Wider columns share the width asked, the check boxes' column aside.
        int32_t largeur = c.Largeur;
        // The listed widths add up to 894, or 870 without the check boxes. For a total of 1000,
        // the caption column gets 230 * 952 / 870 = 251, less the line width. The total must
        // exceed 48 for the shares to be positive.
        if (ALargeurTotale > 0 && c.Genre != TGenreColonneGroupee::Coche)
            largeur = int32_t(int64_t(c.Largeur) * (ALargeurTotale - 24 * 2) / (somme - 24)) -
                      G.ListLineWidth();
        auto* colonne = new TColonneGroupee(c.Genre, c.Titre, largeur, &T, &G);
        G.AjouterColonne(colonne);
    }
    G.SetAvecCocheSelection(true);
    // Three grouping levels plus the data lines, matching the Niveau values 1 to 4 set in
    // CreerTableGroupee.
    G.SetNombreNiveaux(4);
    G.SetInterfaceur(T.Interfaceur());
    // The count is taken once, here, so lines added to the table later need it set again.
    G.SetRowCount(G.FixedRows() + T.GetNombreLignes());
    G.Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
}

} // namespace essais

KT_DEFINIR_CLASSE(essais::TGrilleGroupee, TKorvaListe)
KT_DEFINIR_CLASSE(essais::TColonneGroupee, TInfoColonne)
