/*
 * Keeps the column chooser's model and answers its rule questions without touching a control.
 * ChargerDescriptifs fills FDescriptifs, FOrdre and FNomsTries; from then on a column is a name in
 * the order and a number in FNomsTries, with ElementDe and NomDe converting between the two. The
 * levels in FColonnesCumulees are derived from FOrdre, the descriptors' flags and FNombreCumuls,
 * so RecalculerCumuls has to run after a change to one of these. The sides come in as arguments,
 * and the result methods join them with this state.
 */
#include "lists/selection/EtatChoixColonne.h"

#include "platform/rtl/ComparaisonLocale.h"

#include <algorithm>

// Adds to whatever FOrdre and FDescriptifs already hold; only FNomsTries is rebuilt from nothing.
// FSurcolonnes and FAvecSurcolonnes must be set beforehand, since they decide whether a descriptor
// enters alone or through its over-column.
void TEtatChoixColonne::ChargerDescriptifs(std::span<const TypeDescriptifColonne> ADescriptifs) {
    int32_t fixes = 0;
    std::vector<int32_t> indexSurcolonnes;
    std::map<int32_t, String> nomsSurcolonnes;
    for (const TypeDescriptifColonne& d : ADescriptifs) {
        if (d.Nom.empty()) continue;
        if (FAvecSurcolonnes && d.IndexSurcolonne > 0) {
            const auto s = FSurcolonnes.find(d.IndexSurcolonne);
            // The first sub-column of an index fixes the over-column's place. With A, B (index 1),
            // C, D (index 1) and no over-column supplied, the order becomes A, the generated
            // over-column, C, and D only joins it. A supplied one is not extended; its name is
            // just placed once.
            if (s == FSurcolonnes.end()) {
                TypeDescriptifColonne surcolonne =
                    TypeDescriptifColonne::CreateSurcol(d.LibelleCourt, d);
                surcolonne.EstAutogen = true;
                FOrdre.push_back(surcolonne.Nom);
                nomsSurcolonnes[d.IndexSurcolonne] = surcolonne.Nom;
                FSurcolonnes[d.IndexSurcolonne] = std::move(surcolonne);
            } else if (s->second.EstAutogen) {
                s->second.AjouterSouscolonne(d);
            } else if (std::find(FOrdre.begin(), FOrdre.end(), s->second.Nom) == FOrdre.end()) {
                FOrdre.push_back(s->second.Nom);
            }
            if (std::find(indexSurcolonnes.begin(), indexSurcolonnes.end(), d.IndexSurcolonne) ==
                indexSurcolonnes.end())
                indexSurcolonnes.push_back(d.IndexSurcolonne);
            continue;
        }
        FOrdre.push_back(d.Nom);
        FDescriptifs[d.Nom] = d;
        if (d.Fixe) ++fixes;
    }
    // Over-columns enter FDescriptifs only after the whole input is read, because a generated one
    // may gain sub-columns until then.
    for (const int32_t index : indexSurcolonnes) {
        const auto s = FSurcolonnes.find(index);
        if (s == FSurcolonnes.end()) continue;
        // A generated over-column's name grows with each sub-column; the order holds the
        // name it was appended with, under which it is found.
        TypeDescriptifColonne surcolonne = s->second;
        if (const auto n = nomsSurcolonnes.find(index); n != nomsSurcolonnes.end())
            surcolonne.Nom = n->second;
        if (surcolonne.Fixe) ++fixes;
        FDescriptifs[surcolonne.Nom] = std::move(surcolonne);
    }
    // The order is frozen when the fixed columns make up the whole set, which also holds for an
    // empty load (0 == 0).
    FOrdreFige = fixes == int32_t(FDescriptifs.size());

    FNomsTries.clear();
    for (const auto& [nom, d] : FDescriptifs)
        FNomsTries.push_back(nom);
    // FDescriptifs is walked in name order and the sort is stable, so columns with equal labels
    // stay in name order and get repeatable element numbers.
    std::stable_sort(
        FNomsTries.begin(), FNomsTries.end(), [this](const String& a, const String& b) {
            return plateforme::ComparerChainesLocaleSansCasse(FDescriptifs.at(a).LibelleLong,
                                                              FDescriptifs.at(b).LibelleLong) < 0;
        });
}

void TEtatChoixColonne::ViderDescriptifs() {
    FDescriptifs.clear();
    FOrdre.clear();
    FOrdreFige = false;
}

// The 1 added leaves 0 free to mean no element: the first sorted name is element 1. A number holds
// only while the entries of FNomsTries keep their places.
uint32_t TEtatChoixColonne::ElementDe(const String& ANom) const {
    const auto i = std::find(FNomsTries.begin(), FNomsTries.end(), ANom);
    return i == FNomsTries.end() ? 0 : uint32_t(i - FNomsTries.begin()) + 1;
}

String TEtatChoixColonne::NomDe(uint32_t AElement) const {
    return AElement >= 1 && AElement <= FNomsTries.size() ? FNomsTries[AElement - 1] : String();
}

const TypeDescriptifColonne* TEtatChoixColonne::Descriptif(const String& ANom) const {
    const auto d = FDescriptifs.find(ANom);
    return d == FDescriptifs.end() ? nullptr : &d->second;
}

const TypeDescriptifColonne* TEtatChoixColonne::DescriptifElement(uint32_t AElement) const {
    return Descriptif(NomDe(AElement));
}

bool TEtatChoixColonne::Visible(const String& ANom) const {
    const TypeDescriptifColonne* d = Descriptif(ANom);
    return d && d->Visible;
}

bool TEtatChoixColonne::Cumulable(const String& ANom) const {
    const TypeDescriptifColonne* d = Descriptif(ANom);
    return d && d->Cumulable;
}

bool TEtatChoixColonne::EstCumulee(const String& ANom) const {
    return std::find(FColonnesCumulees.begin(), FColonnesCumulees.end(), ANom) !=
           FColonnesCumulees.end();
}

int32_t TEtatChoixColonne::PositionOrdre(const String& ANom) const {
    const auto i = std::find(FOrdre.begin(), FOrdre.end(), ANom);
    return i == FOrdre.end() ? -1 : int32_t(i - FOrdre.begin());
}

void TEtatChoixColonne::Repartir(TElements& AAffiches, TElements& ACaches) const {
    AAffiches.clear();
    ACaches.clear();
    for (const String& nom : FOrdre) {
        const uint32_t e = ElementDe(nom);
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (!e || !d) continue;
        (d->Visible || d->FixedRight ? AAffiches : ACaches).push_back(e);
    }
}

String TEtatChoixColonne::HintDe(const String& ANom) const {
    const TypeDescriptifColonne* d = Descriptif(ANom);
    if (!d) return {};
    return d->Hint.empty() ? d->LibelleLong : d->Hint;
}

std::vector<String> TEtatChoixColonne::ElementsNombresCumuls(int32_t ANombreChoixCumuls) const {
    // A requested count outside 1 to 8 means the full 8, which FNombreCumulsMax may then lower.
    // With 0 requested, a maximum of 3 and FSansCumulPossible set, the items are 0, 1, 2 and 3;
    // without that flag they start at 1.
    const int32_t n = ANombreChoixCumuls < 1 || ANombreChoixCumuls > NombreChoixMax
                          ? NombreChoixMax
                          : ANombreChoixCumuls;
    const int32_t dernier = std::min({n, NombreChoixMax, FNombreCumulsMax});
    std::vector<String> elements;
    for (int32_t i = FSansCumulPossible ? 0 : 1; i <= dernier; ++i)
        elements.push_back(IntToStr(i));
    return elements;
}

int32_t TEtatChoixColonne::IndexDeNombre(int32_t ANombre) const {
    // When 0 is offered, index and count are equal. Otherwise count 3 is index 2, and a count of
    // 0, which has no item, falls on the first one.
    if (FSansCumulPossible) return ANombre;
    return ANombre > 0 ? ANombre - 1 : 0;
}

int32_t TEtatChoixColonne::NombreDeIndex(int32_t AIndex) const {
    return FSansCumulPossible ? AIndex : AIndex + 1;
}

bool TEtatChoixColonne::RecalculerCumuls() {
    FColonnesCumulees.clear();
    const auto plein = [this] { return int32_t(FColonnesCumulees.size()) >= FNombreCumuls; };
    if (FCumulsSelonMarques) {
        // Marked columns take the levels first; the second pass fills what is left with other
        // shown cumulable columns in display order.
        for (const String& nom : FOrdre) {
            if (plein()) break;
            const TypeDescriptifColonne* d = Descriptif(nom);
            if (d && d->Visible && d->Cumulee) FColonnesCumulees.push_back(nom);
        }
        for (const String& nom : FOrdre) {
            if (plein()) break;
            const TypeDescriptifColonne* d = Descriptif(nom);
            if (d && d->Visible && d->Cumulable && !EstCumulee(nom))
                FColonnesCumulees.push_back(nom);
        }
        return false;
    }
    // Hidden columns are stepped over and do not break the leading run. With 3 levels and shown
    // columns A and B cumulable, then C not, the count drops to 2. The full test comes first, so a
    // column after the last level cannot cut the count.
    for (const String& nom : FOrdre) {
        if (plein()) break;
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (!d || !d->Visible) continue;
        if (!d->Cumulable) {
            // A column that cannot be grouped ends the leading grouped ones.
            FNombreCumuls = int32_t(FColonnesCumulees.size());
            return true;
        }
        FColonnesCumulees.push_back(nom);
    }
    return false;
}

// Without marks the first ANombre shown columns must all be cumulable; with marks, enough of them
// anywhere will do. For A cumulable, B not, C cumulable, a count of 2 fails in the first case and
// passes in the second.
bool TEtatChoixColonne::NombreCumulsValide(int32_t ANombre, const TElements& AAffiches) const {
    if (ANombre < 0 || int32_t(AAffiches.size()) < ANombre) return false;
    int32_t cumulables = 0;
    for (size_t i = 0; i < AAffiches.size(); ++i) {
        const bool cumulable = Cumulable(NomDe(AAffiches[i]));
        if (!FCumulsSelonMarques && int32_t(i) < ANombre && !cumulable) return false;
        if (cumulable) ++cumulables;
    }
    return !FCumulsSelonMarques || cumulables >= ANombre;
}

bool TEtatChoixColonne::AppliquerNombreCumuls(int32_t ANombre, const TElements& AAffiches) {
    if (!NombreCumulsValide(ANombre, AAffiches)) return false;
    // The check reads AAffiches while the recomputation reads FOrdre and the Visible flags, so the
    // caller must keep both in step.
    FNombreCumuls = ANombre;
    RecalculerCumuls();
    return true;
}

bool TEtatChoixColonne::PassagePermis(uint32_t AElement, TypeRequete ARequete,
                                      const std::vector<String>& ASelection) const {
    const String nomE = NomDe(AElement);
    const TypeDescriptifColonne* e = Descriptif(nomE);
    if (!e) return false;
    bool permis = !e->ToujoursVisible && !e->FixedRight;
    if (FNombreCumuls <= 0 || !EstCumulee(nomE)) return permis;
    // A grouped column may leave only when a later shown column can take its level.
    const auto selectionne = [&](const String& ANom) {
        return std::find(ASelection.begin(), ASelection.end(), ANom) != ASelection.end();
    };
    // i counts the later shown cumulable columns outside the selection, j the levels to fill: this
    // column's and those of later grouped ones. With A and B grouped, C and D cumulable and all
    // shown, A gives j = 2 and i = 1 at B, then i = 2 at C, where the walk stops with a successor
    // found.
    int32_t i = 0;
    int32_t j = 1;
    int32_t position = -1;
    for (int32_t p = PositionOrdre(nomE) + 1; p > 0 && p < int32_t(FOrdre.size()); ++p) {
        const String& t = FOrdre[size_t(p)];
        position = p;
        const bool visible = Visible(t);
        const bool cumulee = EstCumulee(t);
        if (visible && !Cumulable(t)) break;
        if (visible && cumulee) ++j;
        // A selected column is no successor, since it may leave along with this one.
        if (visible && Cumulable(t) && !selectionne(t)) ++i;
        if (visible && !cumulee && !selectionne(t) && j <= i) break;
    }
    // Still -1 when no column follows in the order, so the last one cannot give up its level.
    if (position < 0) return false;
    const String& t = FOrdre[size_t(position)];
    if (!Cumulable(t)) return false;
    if (position + 1 >= int32_t(FDescriptifs.size())) {
        if (j < i || !Visible(t) || EstCumulee(t)) return false;
        if (TypesTransfertKorva::RequeteSurSelection(ARequete) && selectionne(t)) return false;
    }
    return permis;
}

bool TEtatChoixColonne::AccepterDeplacement(int32_t ADe, int32_t AVers, const TElements& AAffiches,
                                            const std::vector<int32_t>& ALignesSelection) const {
    if (FCumulsSelonMarques) return true;
    const int32_t nombre = int32_t(AAffiches.size());
    const int32_t decalage = AVers - ADe;
    const auto a = [&](int32_t ALigne) { return NomDe(AAffiches[size_t(ALigne - 1)]); };
    for (const int32_t r : ALignesSelection) {
        if (r < 1 || r > nombre) return false;
        const String c = a(r);
        const TypeDescriptifColonne* dc = Descriptif(c);
        if (!dc || dc->Fixe || dc->FixedRight) return false;
        // Rows are 1-based and the two positions 0-based, but only their difference is used here:
        // rows 2 and 3 moved from 1 to 0 land on rows 1 and 2. One row that cannot move refuses
        // the whole selection.
        const int32_t cible = r + decalage;
        if (cible < 1 || cible > nombre) return false;
        if (ADe == AVers) continue;
        const String d = a(cible);
        const TypeDescriptifColonne* dd = Descriptif(d);
        if (!dd || dd->Fixe || dd->FixedRight) return false;
        if (!FSansCumulPossible && !dc->Cumulable && EstCumulee(d)) return false;
        // A grouped column moving out lets the first column after the levels slide into the last
        // one. With 2 levels and row 1 moved to position 3, row 3 becomes row 2 and so must be
        // cumulable.
        if (FNombreCumuls > 0 && FNombreCumuls < AVers && EstCumulee(c)) {
            const int32_t apres = FNombreCumuls + 1;
            if (apres > nombre || !Cumulable(a(apres))) return false;
        }
    }
    return true;
}

bool TEtatChoixColonne::Deplacer(uint32_t AElement, uint32_t AVersElement,
                                 const TElements& AAffiches,
                                 const std::vector<int32_t>& ALignesSelection) {
    if (FOrdreFige) return false;
    const auto de = std::find(AAffiches.begin(), AAffiches.end(), AElement);
    const auto vers = std::find(AAffiches.begin(), AAffiches.end(), AVersElement);
    if (de == AAffiches.end() || vers == AAffiches.end()) return false;
    if (!AccepterDeplacement(int32_t(de - AAffiches.begin()), int32_t(vers - AAffiches.begin()),
                             AAffiches, ALignesSelection))
        return false;
    const int32_t source = PositionOrdre(NomDe(AElement));
    const int32_t cible = PositionOrdre(NomDe(AVersElement));
    if (source < 0 || cible < 0) return false;
    const String nom = FOrdre[size_t(source)];
    // The target index is taken before the erase. Moving A onto C in A, B, C, D gives B, C, A, D,
    // and moving D onto B gives A, D, B, C: the name ends at the target's old index both ways.
    FOrdre.erase(FOrdre.begin() + source);
    FOrdre.insert(FOrdre.begin() + cible, nom);
    return true;
}

void TEtatChoixColonne::PasserVersOrigine(const TElements& AElements) {
    for (const uint32_t e : AElements)
        if (auto d = FDescriptifs.find(NomDe(e)); d != FDescriptifs.end())
            d->second.Visible = false;
}

void TEtatChoixColonne::PasserVersDestination(const TElements& AElements) {
    for (const uint32_t e : AElements)
        if (auto d = FDescriptifs.find(NomDe(e)); d != FDescriptifs.end()) d->second.Visible = true;
}

void TEtatChoixColonne::TrierSelonOrdre(TElements& AAffiches) const {
    std::stable_sort(AAffiches.begin(), AAffiches.end(), [this](uint32_t a, uint32_t b) {
        return PositionOrdre(NomDe(a)) < PositionOrdre(NomDe(b));
    });
}

int32_t TEtatChoixColonne::ColonnesOrdonnees(const TElements& AAffiches, const TElements& ACaches,
                                             std::vector<std::pair<String, bool>>& AListe) const {
    AListe.clear();
    int32_t affichees = 0;
    for (const String& nom : FOrdre) {
        const uint32_t e = ElementDe(nom);
        const bool affichee = std::find(AAffiches.begin(), AAffiches.end(), e) != AAffiches.end();
        // A name on neither side is left out, even though the order still holds it.
        if (!affichee && std::find(ACaches.begin(), ACaches.end(), e) == ACaches.end()) continue;
        AListe.emplace_back(nom, affichee);
        if (affichee) ++affichees;
    }
    return affichees;
}

std::vector<String> TEtatChoixColonne::NomsAffiches(const TElements& AAffiches) const {
    std::vector<String> noms;
    for (const uint32_t e : AAffiches)
        noms.push_back(NomDe(e));
    return noms;
}

// Ranks run from 1 over shown and hidden columns alike, and an over-column is replaced by its
// sub-columns: A, an over-column of two, then C give ranks 1 to 4. Copies are changed, so the
// stored descriptors keep their own values.
std::vector<TypeDescriptifColonne>
TEtatChoixColonne::DescriptifsColonnes(const TElements& AAffiches) const {
    std::vector<TypeDescriptifColonne> resultat;
    int32_t rang = 0;
    for (const String& nom : FOrdre) {
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (!d) continue;
        const bool affichee =
            std::find(AAffiches.begin(), AAffiches.end(), ElementDe(nom)) != AAffiches.end();
        const bool cumulee = EstCumulee(nom);
        if (FAvecSurcolonnes && !d->Souscolonnes.empty()) {
            bool cumulPose = false;
            for (TypeDescriptifColonne s : d->Souscolonnes) {
                s.Rang = ++rang;
                s.Visible = affichee;
                // A grouped over-column is one level, so only its first cumulable sub-column
                // carries the flag.
                s.Cumulee = cumulee && !cumulPose && s.Cumulable;
                if (s.Cumulee) cumulPose = true;
                resultat.push_back(std::move(s));
            }
            continue;
        }
        TypeDescriptifColonne c = *d;
        c.Rang = ++rang;
        c.Visible = affichee;
        c.Cumulee = cumulee;
        resultat.push_back(std::move(c));
    }
    return resultat;
}

String TEtatChoixColonne::NomALaLigne(TypeListeSelection AZone, int32_t ALigne,
                                      const TElements& AAffiches, const TElements& ACaches) const {
    if (AZone == Destination)
        return ALigne >= 1 && ALigne <= int32_t(AAffiches.size())
                   ? NomDe(AAffiches[size_t(ALigne - 1)])
                   : String();
    // Sorted on a copy, because hidden rows are counted by element number and not in the order
    // received.
    TElements caches = ACaches;
    std::sort(caches.begin(), caches.end());
    return ALigne >= 1 && ALigne <= int32_t(caches.size()) ? NomDe(caches[size_t(ALigne - 1)])
                                                           : String();
}
