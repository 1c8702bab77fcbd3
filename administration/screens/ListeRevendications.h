#pragma once
// What the two claims frames share: the claims a provider's metadata listed, as the parallel
// arrays of URIs and descriptions whose entry 0 is "no claim", and the read-only claim edits
// that show a claim's description and keep its URI in their hint.

#include "foundation/declarations/Type_Claim.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TControl;
class TKtEdit;

extern const TChaineRessource RS_NePasLireAttribut; // "Ne pas lire cet attribut"
// "Choix de la revendication pour l'attribut : %0:s"
extern const TChaineRessource RS_ChoixRevendication;

class TListeRevendications {
public:
    struct TClaim {
        TClaim() = default;
        explicit TClaim(const TypeClaim& AClaim)
            : Uri(AClaim.Uri), Description(AClaim.Description) {}
        String Uri;
        String Description;
    };

    // Entry 0 becomes "no claim", then the claims in the order received.
    void Charger(const std::vector<TypeClaim>& AClaims);
    // Entries 0 to n.
    const std::vector<String>& Uris() const { return FUris; }
    const std::vector<String>& Descriptions() const { return FDescriptions; }
    size_t NombreClaims() const { return FUris.size() - 1; }
    // The first claim (entry 1 to n) with that URI; 0 when none does or the URI is empty.
    size_t PositionUri(const String& AUri) const;
    TClaim Entree(size_t APosition) const;

    // The edit shows no claim: the text "Ne pas lire cet attribut", an empty hint not shown.
    static void AfficherAucune(TKtEdit* AEdit);
    // The edit shows the claim: its description as text, its URI as hint, the hint shown.
    static void Afficher(TKtEdit* AEdit, const TClaim& AClaim);
    // The URI the edit keeps.
    static String UriAffichee(const TKtEdit* AEdit);

    // The modal choice of a claim for the attribute captioned ACaption, by ABouton:
    // AAvecAucune offers entry 0 first, the claim of AUriActuelle is the default. The
    // position in Uris() of the claim chosen, or -1 when none is.
    int32_t Choisir(const String& ACaption, bool AAvecAucune, const String& AUriActuelle,
                    TControl* ABouton) const;

private:
    std::vector<String> FUris{String()};
    std::vector<String> FDescriptions{String()};
};
