/*
 * Copies a table's articles into display lines of typed cells, then filters, groups, sorts and
 * draws those lines. ChargerTable chooses a kind for a column from its field's type, and that kind
 * decides which member of the cell holds the value, how FormaterChamp writes it and how
 * ComparerChamps orders it. Grouping adds parent lines and rewrites the parent numbers of the
 * lines below them, after which order and visibility have to be recomputed. The columns hold no
 * cell values: they read the line through the display table when a cell is asked for.
 */
#include "lists/data/KtXiTableOverview.h"

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Couleurs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>

KT_DEFINIR_CLASSE(TTableXiData, TXiTableAffListe<TypeLigneTable>)
KT_DEFINIR_CLASSE(TAffichageTableXi, TTableXiData)
KT_DEFINIR_CLASSE(TInfoColXi, TKtInfoColonneClientGraphique)

namespace {

// Stands in for the text of a cell that does not exist, so grouping by a column some lines lack
// gathers those lines under this text.
const String kErrField = u"#ErrField";
const String kNumero = u"Numero";
// One millisecond in days: below it a date-time is a date alone.
constexpr double kUneMilliseconde = 1.1574074074074074e-8;

// Needs only operator<, and gives 0 when neither value is below the other. It also serves for
// booleans, where false comes before true.
template <class T>
Integer Signe(const T& A, const T& B) {
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Exact, a NaN after every number and equal to another NaN.
Integer ComparerDoubles(double A, double B) {
    // A NaN is neither below nor above any number, so Signe alone would call it equal to all of
    // them and the sort would lose its consistent order.
    const bool nanA = std::isnan(A);
    const bool nanB = std::isnan(B);
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? 1 : -1);
    return Signe(A, B);
}

// Ordinals are converted directly; a value that is neither ordinal nor float, or has no data,
// gives 0.
double EnDouble(const TValeurTypee& AValeur) {
    if (AValeur.EstOrdinal()) return double(AValeur.Ordinal());
    const void* octets = AValeur.Donnees();
    if (AValeur.Genre() != tkFloat || octets == nullptr) return 0;
    // A single occupies four bytes, so it is read as a float and then widened; copying eight bytes
    // would take in memory beyond the value.
    if (AValeur.TypeValeur()->TypeFlottant == ftSingle) {
        float f;
        std::memcpy(&f, octets, sizeof f);
        return f;
    }
    double d;
    std::memcpy(&d, octets, sizeof d);
    return d;
}

// Pointers, class references and objects give their address bits. What is left goes through
// EnDouble and loses its fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
int64_t EnEntier(const TValeurTypee& AValeur) {
    if (AValeur.EstOrdinal()) return AValeur.Ordinal();
    if ((AValeur.Genre() == tkPointer || AValeur.Genre() == tkClassRef ||
         AValeur.Genre() == tkClass) &&
        AValeur.Donnees() != nullptr) {
        int64_t v = 0;
        std::memcpy(&v, AValeur.Donnees(), sizeof v);
        return v;
    }
    return int64_t(EnDouble(AValeur));
}

} // namespace

// --- lines ---------------------------------------------------------------------------------------

String TypeLigneTable::GetStrChamp(Integer ACol) const {
    // Group lines are created without cells, so they get this marker for any column.
    if (ACol < 0 || size_t(ACol) >= Champs.size()) return kErrField;
    return Champs[size_t(ACol)].Champ;
}

bool TypeLigneTable::GetRefInvalide(Integer ACol) const {
    if (ACol < 0 || size_t(ACol) >= Champs.size()) return false;
    return Champs[size_t(ACol)].RefInvalide;
}

const TChampInfo& TypeLigneTable::Champ(Integer ACol) const {
    // The caller receives a reference, so no substitute value can be returned as in the two
    // readers above; a bad index takes the error path.
    if (ACol < 0 || size_t(ACol) >= Champs.size()) plateforme::LeverErreurEtendue();
    return Champs[size_t(ACol)];
}

// --- kinds and names -----------------------------------------------------------------------------

TypeAffichable KtXiTableOverview::TypeAffichableDeType(PTypeInfo AType) {
    // The kind alone is too coarse, as dates, times and durations are all floats, so the type's
    // name refines it. The comparison is exact: a type declared under another name falls back to
    // the general case of its kind, such as sFloat or sInt.
    if (AType == nullptr) return sOther;
    const std::u16string_view nom = AType->Nom;
    switch (AType->Kind) {
    case tkInteger:
        if (nom == u"Cardinal") return sUInt;
        if (nom == u"TColor") return sColor;
        return sInt;
    case tkInt64:
        return nom == u"UInt64" ? sUInt64 : sInt64;
    case tkFloat:
        if (nom == u"TDate" || nom == u"TDateTime") return sDate;
        if (nom == u"TTime") return sTime;
        if (nom == u"TypeDuree") return sDuree;
        return sFloat;
    case tkChar:
    case tkWChar:
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return sString;
    case tkDynArray:
        return sDynArray;
    case tkClassRef:
    case tkPointer:
        return sPointer;
    default:
        return sOther;
    }
}

TypeAffichable KtXiTableOverview::TypeAffichableDeChamp(const TInfoChamp* AChamp) {
    // A null field means the number column, which has no field description, hence an unsigned
    // integer. This differs from a field without type information, which ends up as sOther.
    if (AChamp == nullptr) return sUInt;
    return TypeAffichableDeType(AChamp->FTypeInfo);
}

std::vector<String> KtXiTableOverview::NomsColonnes(const TCustomXi* ATable) {
    std::vector<String> noms;
    for (const String& d : TDbgXi::NomsChamps(ATable)) {
        // Each description is "name @offset : kind": the name is up to the first blank.
        const size_t blanc = d.find(u' ');
        noms.push_back(blanc == String::npos ? d : d.substr(0, blanc));
    }
    // Column 0 is the article number by position. ChargerTable relies on this and starts its field
    // lookup at column 1.
    if (!noms.empty()) noms[0] = kNumero;
    return noms;
}

// --- the display table ---------------------------------------------------------------------------

TTableXiData::TTableXiData(TOnProgressProc AProgression) : FProgression(std::move(AProgression)) {
    // The line's fields are designated by name, among them the parent number and the expanded
    // state, so renaming one in the line type means changing the text here too.
    DeclarerChampTri(u"FNumeroPere", {}, {}, u"FEstDeploye", u"FChampTri", u"FVisible");
    // Group lines hold their lines: the list shows the overview as a tree.
    SetArbre(true);
}

void TTableXiData::Progression(const String& ATexte, Integer APosition, Integer ATotal) {
    // The callback is optional; without one, progress is dropped.
    if (FProgression) FProgression(ATexte, APosition, ATotal);
}

void TTableXiData::ChargerTable(TCustomXi* ATable) {
    // Lines already present are not removed here: TAffichageTableXi::ChargerTable empties the
    // table before calling. The failure state is reset so that an earlier partial load does not
    // mark this one.
    FTable = ATable;
    FPartiel = false;
    FMessageEchec.clear();
    if (ATable == nullptr || ATable->GetNombreArticles() == 0) {
        RecalculerTri();
        return;
    }
    const Integer total = ATable->GetNombreArticles();
    Progression(u"Sérialisation table...", 0, total);
    try {
        const std::vector<Cardinal> numeros = ATable->IndexCreation()->GetNumeros();
        // The values form one flat list, article after article, with as many values per article as
        // there are columns. With 4 columns, article 2 and column 3 (both from 0) are at 2 * 4 + 3
        // = 11.
        const std::vector<TValueAffichable> valeurs = TDbgXi::ValeursArticles(ATable, numeros);
        const std::vector<String> colonnes = KtXiTableOverview::NomsColonnes(ATable);
        const TInfosChamps* champs = ATable->GetInfosChamps();
        Progression(u"Découpage des données...", 0, total);
        const size_t c = colonnes.size();
        // Field and kind are looked up once per column, not once per cell. Column 0 is skipped by
        // the loop and keeps the default sUInt.
        std::vector<const TInfoChamp*> champDeColonne(c, nullptr);
        std::vector<TypeAffichable> genres(c, sUInt);
        for (size_t j = 1; j < c; ++j) {
            champDeColonne[j] = ChampsRTTI::GetInfoChamp(champs, colonnes[j]);
            genres[j] = KtXiTableOverview::TypeAffichableDeChamp(champDeColonne[j]);
        }
        for (size_t i = 0; i < numeros.size(); ++i) {
            TypeLigneTable ligne;
            for (size_t j = 0; j < c; ++j) {
                // Values and names come from the same filter: a short list is a failure.
                const TValueAffichable& v = valeurs.at(i * c + j);
                TChampInfo cellule;
                cellule.TypeAff = genres[j];
                // One member of the cell is filled, according to its kind. FormaterChamp and
                // ComparerChamps switch on the same kind and read the same member, so a new kind
                // must be handled alike in all three.
                switch (cellule.TypeAff) {
                case sColor:
                case sInt:
                    cellule.IntValue = int32_t(EnEntier(v.Value));
                    break;
                case sInt64:
                case sPointer:
                    cellule.Int64Value = EnEntier(v.Value);
                    break;
                case sUInt:
                    cellule.UIntValue = uint32_t(EnEntier(v.Value));
                    break;
                case sUInt64:
                    cellule.UInt64Value = uint64_t(EnEntier(v.Value));
                    break;
                case sString:
                case sDynArray:
                case sOther:
                    cellule.Champ = v.AsString;
                    break;
                // Dates, times, durations and plain floats share the double.
                default:
                    cellule.Value = EnDouble(v.Value);
                    break;
                }
                // FNumeroDistant keeps the article's number in the source table, apart from the
                // number AjouterLigne gives the line in this one.
                if (j == 0) {
                    cellule.Champ = UIntToStr(numeros[i]);
                    ligne.FNumeroDistant = numeros[i];
                } else if (cellule.Champ.empty()) {
                    // Stores the formatted text, which GrouperLignes uses as its key: two
                    // different values that are written alike fall into the same group. Arrays and
                    // other unformatted kinds stay empty if their own text was empty.
                    TypeInfosCell formatee;
                    if (FormaterChamp(cellule, formatee))
                        cellule.Champ = formatee.ToString(iceDefault);
                }
                ligne.Champs.push_back(std::move(cellule));
            }
            // Number 0 means the line was not added. Throwing leads to the handlers below, so
            // loading stops there and is reported as partial.
            if (AjouterLigne(ligne) == 0)
                throw Exception(u"Ligne refusée par la table d'affichage");
            Progression(u"Découpage des données...", GetNombreArticles(), total);
        }
    } catch (const std::exception& e) {
        // The lines made so far stay; the overview says it is partial.
        FPartiel = true;
        const auto* ex = dynamic_cast<const Exception*>(&e);
        FMessageEchec = ex ? ex->Message : String(u"Erreur");
    } catch (...) {
        FPartiel = true;
        FMessageEchec = u"Erreur";
    }
    // The closing call passes -1 instead of a line count, with an empty text on success or the
    // failure message otherwise.
    Progression(FPartiel ? String(u"Chargement partiel : ") + FMessageEchec : String(), -1, total);
    // Runs after a partial load too, so that the lines already added get their place.
    RecalculerTri();
}

bool TTableXiData::EstLigneAffichee(Cardinal ANumero) {
    // The filter can only hide more than the base rule does. MarquerFiltre refuses group lines, so
    // it cannot hide a group, even one whose lines are all filtered.
    if (!TXiTableAffListe_::EstLigneAffichee(ANumero)) return false;
    const TypeLigneTable* ligne = Contenu(ANumero);
    return ligne != nullptr && !ligne->FFiltre;
}

bool TTableXiData::FormaterChamp(const TChampInfo& AChamp, TypeInfosCell& ACellule) {
    // Returns False, leaving the cell untouched, for kinds without a format of their own, such as
    // arrays; the caller then falls back on the plain text.
    switch (AChamp.TypeAff) {
    case sDate: {
        // Rounding down keeps the fraction positive for dates before day zero: -1.25 gives -1.25 -
        // (-2) = 0.75.
        const double frac = AChamp.Value - std::floor(AChamp.Value);
        TypeDateTimeFormat format{dfAnnee4Digits};
        // A value of 45000.5 has a fraction of 0.5 and shows its time, while 45000 shows the date
        // alone. Written as a negation, the test also sends a NaN to the longer format.
        if (!(frac < kUneMilliseconde))
            format = TypeDateTimeFormat{dfAnnee4Digits, dfAvecHeures, dfAvecSecondes};
        ACellule.CreateDate(AChamp.Value, format, 0);
        return true;
    }
    case sTime:
        ACellule.CreateTime(AChamp.Value);
        return true;
    case sDuree:
        ACellule.CreateDuree(AChamp.Value, nullptr, azDefaut);
        return true;
    case sColor: {
        // A rectangle filled with the colour stands beside its number, padded to at least six
        // hexadecimal digits: 4660 is written #001234.
        TShapeInfos forme;
        forme.CreateFull(csFixedRect, {}, TCtrlColors::CreateMulti(clNone, AChamp.IntValue, 0, 0),
                         {}, pFin);
        ACellule.CreateShapeText(forme, taLeftJustify, taVerticalCenter,
                                 Format(u"#%.6x", {AChamp.IntValue}), taLeftJustify);
        return true;
    }
    case sFloat:
        ACellule.CreateNombre(AChamp.Value, 2, azDefaut, false);
        return true;
    case sInt:
        ACellule.CreateNombre(AChamp.IntValue, 0, azDefaut, false);
        return true;
    case sInt64:
        ACellule.CreateNombre(double(AChamp.Int64Value), 0, azDefaut, false);
        return true;
    case sUInt:
        ACellule.CreateNombre(AChamp.UIntValue, 0, azDefaut, false);
        return true;
    case sUInt64:
        ACellule.CreateNombre(double(AChamp.UInt64Value), 0, azDefaut, false);
        return true;
    case sPointer:
        ACellule.CreateValTexte(double(AChamp.Int64Value), Format(u"$%x", {AChamp.Int64Value}), {},
                                0, azDefaut);
        return true;
    case sString:
        ACellule.CreateStd(AChamp.Champ, taLeftJustify, {});
        return true;
    default:
        return false;
    }
}

bool TTableXiData::GetLigneDonnee(Cardinal ANumero, TypeLigneTable& ALigne) {
    // False for an unknown number and for a group line. In the second case ALigne has been filled
    // all the same, so callers must go by the result.
    return LireArticle(ANumero, ALigne) && !ALigne.FEstUnPere;
}

bool TTableXiData::MarquerFiltre(Cardinal ANumero, bool AFiltre) {
    TypeLigneTable ligne;
    if (!GetLigneDonnee(ANumero, ligne)) return false;
    ligne.FFiltre = AFiltre;
    return Modifier(ANumero, &ligne);
}

void TTableXiData::AnnulerFiltre() {
    // Lines that are not filtered are skipped, which spares them a needless write.
    for (const Cardinal numero : GetNumerosArticles()) {
        TypeLigneTable ligne;
        if (!LireArticle(numero, ligne) || !ligne.FFiltre) continue;
        ligne.FFiltre = false;
        Modifier(numero, &ligne);
    }
}

// --- grouping and sorting ------------------------------------------------------------------------

TAffichageTableXi::TAffichageTableXi(TOnProgressProc AProgression)
    : TTableXiData(std::move(AProgression)) {}

void TAffichageTableXi::ChargerTable(TCustomXi* ATable) {
    // The group lines go with the rest, so the list of grouping fields must be emptied too. The
    // sort column returns to 0 before the base load, because that load sorts and the new table may
    // have fewer columns.
    Vider();
    FGroupes.clear();
    FColonneTri = 0;
    TTableXiData::ChargerTable(ATable);
    RecalculerChampBool();
}

bool TAffichageTableXi::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    // Set before the early return, so ordinary lines receive these options even though the result
    // is False for them.
    AInfo.OptionsCumul = TypeOptionsCumul{ocSelectionnable, ocDeployable};
    const TypeLigneTable* ligne = Contenu(ANumero);
    if (ligne == nullptr || !ligne->FEstUnPere) return false;
    // The level is the position of the group's field in the grouping order. With two groupings, a
    // group of the second field has niveau 1 and is created as level 2 of 3, the last level being
    // left to the data lines.
    Integer niveau = 0;
    for (size_t i = 0; i < FGroupes.size(); ++i)
        if (FGroupes[i] == ligne->FGroupByChamp) niveau = Integer(i);
    // CreateLevel replaces the whole structure, so the options are saved and put back afterwards.
    const TypeOptionsCumul options = AInfo.OptionsCumul;
    AInfo = TypeInfoCumul::CreateLevel(ligne->FEstDeploye, 1 + niveau, Integer(FGroupes.size()) + 1,
                                       dcLigne);
    AInfo.OptionsCumul = options;
    return true;
}

// Only A's kind is looked at, so both cells must come from the same column. Integers are compared
// as integers and not as the doubles used for display, which keeps the order exact beyond 2^53.
// Texts follow the locale.
Integer TAffichageTableXi::ComparerChamps(const TChampInfo& A, const TChampInfo& B) {
    switch (A.TypeAff) {
    case sColor:
    case sInt:
        return Signe(A.IntValue, B.IntValue);
    case sInt64:
    case sPointer:
        return Signe(A.Int64Value, B.Int64Value);
    case sUInt:
        return Signe(A.UIntValue, B.UIntValue);
    case sUInt64:
        return Signe(A.UInt64Value, B.UInt64Value);
    case sString:
    case sDynArray:
    case sOther:
        return plateforme::ComparerChainesLocale(A.Champ, B.Champ);
    default:
        return ComparerDoubles(A.Value, B.Value);
    }
}

// When A is a group, only the titles are compared, so B must be a group too. This holds among
// siblings because GrouperLignes moves a parent's data lines below new groups instead of leaving
// them side by side. The final product applies the sort direction, to group titles as well.
Integer TAffichageTableXi::ComparerLignesTypees(const TypeLigneTable& A, const TypeLigneTable& B) {
    Integer r;
    if (A.FEstUnPere) {
        r = ComparerChamps(A.FTitle, B.FTitle);
    } else if (A.FReference != B.FReference) {
        // Reference lines first, whatever the direction.
        return A.FReference ? -1 : 1;
    } else {
        const size_t col = size_t(FColonneTri);
        // A line without the sorted column comes before one that has it in ascending order, and
        // two such lines are equal. Where Vue is filled, sorting follows that text, since it is
        // what GetInfosCell shows.
        if (col >= A.Champs.size() || col >= B.Champs.size())
            r = Signe(A.Champs.size() > col, B.Champs.size() > col);
        else if (!A.Champs[col].Vue.empty())
            r = plateforme::ComparerChainesLocale(A.Champs[col].Vue, B.Champs[col].Vue);
        else
            r = ComparerChamps(A.Champs[col], B.Champs[col]);
    }
    return r * GetSensTri(1);
}

void TAffichageTableXi::SetColonneTri(Integer ACol) {
    // The comparison reads FColonneTri, so the order must be recomputed once it changes.
    FColonneTri = ACol;
    RecalculerTri();
}

// Fields are matched by address, not by name.
bool TAffichageTableXi::EstRegroupePar(const TInfoChamp* AChamp) const {
    return std::find(FGroupes.begin(), FGroupes.end(), AChamp) != FGroupes.end();
}

// Splits the direct data lines of one parent by the text of a column. The map lives for one call,
// so the same text under two parents gives two separate groups.
void TAffichageTableXi::GrouperLignes(Cardinal APere, TInfoChamp* AChamp, Integer ACol) {
    std::map<String, Cardinal> groupes;
    // The list of children is taken before any group is added, so the new group lines do not enter
    // the loop.
    for (const Cardinal fils : GetNumerosFils(APere, true, false)) {
        TypeLigneTable ligne;
        if (!GetLigneDonnee(fils, ligne)) continue;
        const String texte = ligne.GetStrChamp(ACol);
        auto it = groupes.find(texte);
        if (it == groupes.end()) {
            TypeLigneTable groupe;
            groupe.FGroupByChamp = AChamp;
            // The whole cell becomes the title, not just its text, so groups sort by typed value:
            // 9 comes before 10, where the texts would give the reverse.
            if (ACol >= 0 && size_t(ACol) < ligne.Champs.size())
                groupe.FTitle = ligne.Champs[size_t(ACol)];
            else
                groupe.FTitle.Champ = texte;
            // New groups start expanded, so that grouping does not hide the lines it moves.
            groupe.FEstDeploye = true;
            groupe.FEstUnPere = true;
            groupe.FNumeroPere = APere;
            it = groupes.emplace(texte, AjouterLigne(groupe)).first;
        }
        ligne.FNumeroPere = it->second;
        Modifier(fils, &ligne);
    }
}

// Works as a switch: a field not yet grouped by is added as the deepest level, and one already in
// use is removed.
void TAffichageTableXi::GrouperPar(TInfoChamp* AChamp, Integer ACol) {
    // Collected before anything changes, so that groups created below are not themselves split in
    // the same call.
    std::vector<Cardinal> groupes;
    for (const Cardinal n : GetNumerosArticles()) {
        const TypeLigneTable* l = Contenu(n);
        if (l && l->FEstUnPere) groupes.push_back(n);
    }
    if (EstRegroupePar(AChamp)) {
        for (const Cardinal g : groupes) {
            TypeLigneTable groupe;
            if (!LireArticle(g, groupe) || groupe.FGroupByChamp != AChamp) continue;
            // The children move up to the group's own parent before the group is deleted, so none
            // is left pointing at a number that is gone. They may be groups of a deeper level,
            // hence LireArticle rather than GetLigneDonnee.
            for (const Cardinal fils : GetNumerosFils(g, true, false)) {
                TypeLigneTable ligne;
                if (!LireArticle(fils, ligne)) continue;
                ligne.FNumeroPere = groupe.FNumeroPere;
                Modifier(fils, &ligne);
            }
            SupprimerArticle(g);
        }
        FGroupes.erase(std::find(FGroupes.begin(), FGroupes.end(), AChamp));
    } else {
        FGroupes.push_back(AChamp);
        // The first grouping splits the lines at the root, parent 0.
        if (groupes.empty()) {
            GrouperLignes(0, AChamp, ACol);
        } else {
            // Groups of all levels are visited, but GrouperLignes skips children that are groups.
            // In effect only the deepest level, which holds the data lines, is split.
            for (const Cardinal g : groupes)
                GrouperLignes(g, AChamp, ACol);
        }
    }
    // Both branches change parents, so the child counts of all groups are refreshed, not just
    // those of the new ones.
    for (const Cardinal n : GetNumerosArticles()) {
        TypeLigneTable ligne;
        if (!LireArticle(n, ligne) || !ligne.FEstUnPere) continue;
        ligne.FCntFils = GetNombreFils(n);
        Modifier(n, &ligne);
    }
    // The order and visibility are computed, not kept: new group lines take their place and
    // show, a removed level's lines show under their new parent.
    RecalculerTri();
    RecalculerChampBool();
}

// --- the column ----------------------------------------------------------------------------------

void TInfoColXi::CreateCol(TKtSkinListe* AListe, TAffichageTableXi* AAffichage, Integer APosition,
                           const String& ATitre, TInfoChamp* AChamp, TCustomXi* ATable,
                           TInfoChamp* AParent) {
    // The title gains a second line with the field's type name, or "nil" when the field has no
    // type information.
    String titreLong = ATitre;
    if (AChamp != nullptr)
        titreLong +=
            String(u"\r\n") + (AChamp->FTypeInfo ? String(AChamp->FTypeInfo->Nom) : String(u"nil"));
    TypeObjetsColonne objets;
    // Adding the current column count makes this text differ between two columns of the same title
    // and type, while the title itself stays without the number.
    CreateTitre(AListe, objets, titreLong + IntToStr(AListe->GetNombreColonnes()), {}, titreLong,
                10, {}, AChamp == nullptr, nullptr);
    FChamp = AChamp;
    FTable = ATable;
    FParent = AParent;
    FTypeAff = KtXiTableOverview::TypeAffichableDeChamp(AChamp);
    FAffichageXi = AAffichage;
    // Prepares a sample cell for the kind, not a value from a line. Integer kinds, 64-bit ones
    // included, use 2147483647, the largest signed 32-bit value, with ten digits.
    switch (FTypeAff) {
    case sDate:
        ChaineTypeCol.CreateDate(plateforme::MaintenantLocal(), TypeDateTimeFormat{dfAnnee4Digits},
                                 0);
        break;
    case sTime:
        ChaineTypeCol.CreateTime(plateforme::MaintenantLocal());
        break;
    case sDuree:
        ChaineTypeCol.CreateDuree(416.6666666666667, nullptr, azDefaut);
        break;
    case sColor:
        ChaineTypeCol.CreateStd(u"___ #AARRGGBB", taLeftJustify, {});
        break;
    case sFloat:
        ChaineTypeCol.CreateNombre(10000000, 2, azDefaut, false);
        break;
    case sInt:
    case sInt64:
    case sUInt:
    case sUInt64:
        ChaineTypeCol.CreateNombre(2147483647, 0, azDefaut, false);
        break;
    default:
        ChaineTypeCol.CreateStd(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", taLeftJustify, {});
        break;
    }
    // A negative position leaves the column where it was created. Otherwise it moves to one past
    // the given position: 0 becomes 1.
    if (APosition >= 0 && AListe->Liste() != nullptr)
        AListe->Liste()->DeplacerColonneParNom(Nom, APosition + 1);
}

// False only when the line does not exist. A line without this cell, such as a group line, is
// still drawn, from a default cell.
bool TInfoColXi::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& ACellule) {
    const TypeLigneTable* ligne = FAffichageXi ? FAffichageXi->Contenu(ANumero) : nullptr;
    if (ligne == nullptr) return false;
    TChampInfo cellule;
    if (FIndexChamp >= 0 && size_t(FIndexChamp) < ligne->Champs.size())
        cellule = ligne->Champs[size_t(FIndexChamp)];
    // A text in Vue takes the place of the value, in italics to tell it apart. Failing that, kinds
    // that FormaterChamp refuses show their stored text in dark blue, as TColor puts blue in the
    // high byte.
    if (!cellule.Vue.empty()) {
        ACellule.CreateStd(cellule.Vue, taLeftJustify, {});
        ACellule.SetFontStyle(TFontStyles{fsItalic});
    } else if (!TTableXiData::FormaterChamp(cellule, ACellule)) {
        ACellule.CreateStd(cellule.Champ, taLeftJustify, {});
        ACellule.SetFontColor(TColor(0x800000));
    }
    // Applied after the content is created, so the red colour replaces the dark blue that may have
    // been set above.
    if (cellule.RefInvalide) {
        ACellule.SetFontColor(TColor(0x0000FF));
        ACellule.SetFontStyle(TFontStyles{fsStrikeOut});
        ACellule.FHint = u"Référence invalide";
    }
    if (FIndexChamp == 0 && ligne->FReference) ACellule.SetFontStyle(TFontStyles{fsBold});
    // A column with a parent field is grey, even when it also has a table; one with only a table
    // gets a light red tint.
    if (FParent != nullptr)
        ACellule.SetCustomBkgColor(TColor(0xDDDDDD));
    else if (FTable != nullptr)
        ACellule.SetCustomBkgColor(TColor(0xCCCCFF));
    return true;
}

// Writes a group line's caption. The title is formatted by its kind like an ordinary cell, so a
// group of dates reads as the dates do; a title that has no format shows its stored text.
bool TInfoColXi::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul&, TypeInfosCell& ACellule) {
    const TypeLigneTable* ligne = FAffichageXi ? FAffichageXi->Contenu(ANumero) : nullptr;
    if (ligne == nullptr) return false;
    TypeInfosCell formatee;
    const String texte = TTableXiData::FormaterChamp(ligne->FTitle, formatee)
                             ? formatee.ToString(iceDefault)
                             : ligne->FTitle.Champ;
    ACellule.CreateStd(texte, taLeftJustify, {});
    return true;
}
