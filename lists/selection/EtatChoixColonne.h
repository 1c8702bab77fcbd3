#pragma once
// What the column chooser knows of the columns, and its rules, on plain values: the
// descriptors by name, the display order, the columns sorted by label (an element number is
// a position there plus 1), the grouping levels and their walk, the over-columns, and the
// answers the window gives its transfer control (may an element pass, may rows move). The
// sides are given as the transfer control holds them: the shown elements in order and the
// hidden ones, so that the window and its control never disagree.

#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "foundation/declarations/TypesTransfertKorva.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class TEtatChoixColonne {
public:
    using TElements = std::vector<uint32_t>;

    // The most levels the count box offers.
    static constexpr int32_t NombreChoixMax = 8;

    // Loads the descriptors in display order (over-columns grouped with FAvecSurcolonnes),
    // sorts the names by long label and settles FOrdreFige.
    void ChargerDescriptifs(std::span<const TypeDescriptifColonne> ADescriptifs);
    // Empties the descriptors and the order; the order may move again.
    void ViderDescriptifs();

    // 0 for an unknown name.
    uint32_t ElementDe(const String& ANom) const;
    // Empty outside.
    String NomDe(uint32_t AElement) const;
    // Null for an unknown name.
    const TypeDescriptifColonne* Descriptif(const String& ANom) const;
    const TypeDescriptifColonne* DescriptifElement(uint32_t AElement) const;

    // The sides the order starts with: shown when Visible or FixedRight, in display order.
    void Repartir(TElements& AAffiches, TElements& ACaches) const;
    // The hint of a row: the descriptor's, else its long label.
    String HintDe(const String& ANom) const;

    // The count box: its items for the largest count offered, the item of a count and the
    // count of an item.
    std::vector<String> ElementsNombresCumuls(int32_t ANombreChoixCumuls) const;
    int32_t IndexDeNombre(int32_t ANombre) const;
    int32_t NombreDeIndex(int32_t AIndex) const;

    // The grouped columns from the order; true when the level count shrank to the leading
    // cumulable columns.
    bool RecalculerCumuls();
    // Whether N levels can be grouped with these shown columns.
    bool NombreCumulsValide(int32_t ANombre, const TElements& AAffiches) const;
    // A valid count is taken and the grouped columns recomputed; false leaves all as it was.
    bool AppliquerNombreCumuls(int32_t ANombre, const TElements& AAffiches);
    bool EstCumulee(const String& ANom) const;

    // May an element pass for a request; ASelection: the names of the selected shown rows.
    bool PassagePermis(uint32_t AElement, TypeRequete ARequete,
                       const std::vector<String>& ASelection) const;
    // May the selected shown rows (1-based) move by AVers - ADe (0-based positions).
    bool AccepterDeplacement(int32_t ADe, int32_t AVers, const TElements& AAffiches,
                             const std::vector<int32_t>& ALignesSelection) const;
    // Moves the first element's name to the second's place in the order when the move is
    // accepted; false otherwise (and always when the order is fixed).
    bool Deplacer(uint32_t AElement, uint32_t AVersElement, const TElements& AAffiches,
                  const std::vector<int32_t>& ALignesSelection);
    // The passages: the elements' visibility follows their side.
    void PasserVersOrigine(const TElements& AElements);
    void PasserVersDestination(const TElements& AElements);
    // The shown side sorted by display order.
    void TrierSelonOrdre(TElements& AAffiches) const;

    // Results.
    int32_t ColonnesOrdonnees(const TElements& AAffiches, const TElements& ACaches,
                              std::vector<std::pair<String, bool>>& AListe) const;
    std::vector<String> NomsAffiches(const TElements& AAffiches) const;
    std::vector<TypeDescriptifColonne> DescriptifsColonnes(const TElements& AAffiches) const;
    // 1-based; the shown side in its order, the hidden one by element.
    String NomALaLigne(TypeListeSelection AZone, int32_t ALigne, const TElements& AAffiches,
                       const TElements& ACaches) const;

    std::vector<String> FNomsTries;
    std::vector<String> FOrdre;
    std::vector<String> FColonnesCumulees;
    std::map<String, TypeDescriptifColonne> FDescriptifs;
    int32_t FNombreCumuls = 0;
    int32_t FNombreCumulsMax = 0;
    bool FSansCumulPossible = true;
    bool FAvecLibelleCourt = false;
    bool FOrdreFige = false;
    bool FCumulsSelonMarques = false;
    bool FAvecSurcolonnes = false;
    std::unordered_map<int32_t, TypeDescriptifColonne> FSurcolonnes;

private:
    bool Visible(const String& ANom) const;
    bool Cumulable(const String& ANom) const;
    int32_t PositionOrdre(const String& ANom) const;
};
