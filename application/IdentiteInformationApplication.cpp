/*
 * Writes the application description into an identity object as JSON and builds it again on the
 * other side. Ecrire stores texts as UTF-8 and enumerations as integers; Lire accepts the member
 * only when each value is present, of the right type and in range, so the two must change
 * together.
 */
#include "application/IdentiteInformationApplication.h"

#include "application/ImplInformationApplication.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "serialization/json/I_RefJsonObject.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* KMembre = "application";

// An ordinal of the enumeration E, read only within its declared range.
template <class E>
bool LireOrdinal(const TJSONValue& AObjet, const char* ANom, E& AValeur) {
    const auto it = AObjet.find(ANom);
    // A number with a decimal point, such as 2.0, is refused as well. AValeur is left alone on
    // failure.
    if (it == AObjet.end() || !it->is_number_integer()) return false;
    const int64_t v = it->template get<int64_t>();
    const PTypeInfo type = TypeInfo<E>();
    // Compared as 64 bits before the cast: 4294967297 cut to 32 bits would pass for 1. The bounds
    // come from the type information of E.
    if (v < type->MinValue || v > type->MaxValue) return false;
    AValeur = static_cast<E>(v);
    return true;
}

bool LireTexte(const TJSONValue& AObjet, const char* ANom, String& ATexte) {
    const auto it = AObjet.find(ANom);
    if (it == AObjet.end() || !it->is_string()) return false;
    ATexte = plateforme::DeUtf8(it->get<std::string>());
    return true;
}

} // namespace

namespace IdentiteInformationApplication {

// Both arguments must be non-null, and the identity must hold its JSON object. Other members of
// the identity are kept.
void Ecrire(IRefJsonObject* AIdentite, IInformationApplication* AInformation) {
    TJSONValue* objet = AIdentite->GetJsonObject();
    (*objet)[KMembre] = TJSONValue{
        {"module", plateforme::EnUtf8(AInformation->GetNomModule())},
        {"produit", static_cast<int>(AInformation->GetProduit())},
        {"genre", static_cast<int>(AInformation->GetGenre())},
        {"version", plateforme::EnUtf8(AInformation->GetVersion().EnChaine())},
        {"plateforme", static_cast<int>(AInformation->GetPlateforme())},
        {"pays", static_cast<int>(AInformation->GetPays())},
    };
}

// All or nothing: a partly readable description gives null, never one with default values.
Ref<IInformationApplication> Lire(IRefJsonObject* AIdentite) {
    if (AIdentite == nullptr || AIdentite->GetJsonObject() == nullptr) return nullptr;
    const TJSONValue& identite = *AIdentite->GetJsonObject();
    if (!identite.is_object()) return nullptr;
    const auto it = identite.find(KMembre);
    if (it == identite.end() || !it->is_object()) return nullptr;
    String module, version;
    TypeProduitKorvaTessaline produit{};
    TypeGenreApplicationKorva genre{};
    TypePlateforme plateforme{};
    TypePaysDistribution pays{};
    TypeVersion v;
    // The version must parse and also hold at least one number. The tests stop at the first
    // failure.
    if (!LireTexte(*it, "module", module) || !LireTexte(*it, "version", version) ||
        !TypeVersion::TryDepuisChaine(version, v) || v.Numeros.empty() ||
        !LireOrdinal(*it, "produit", produit) || !LireOrdinal(*it, "genre", genre) ||
        !LireOrdinal(*it, "plateforme", plateforme) || !LireOrdinal(*it, "pays", pays))
        return nullptr;
    return Ref<IInformationApplication>(
        Creer<TInformationApplication>(module, produit, genre, v, plateforme, pays, 0));
}

} // namespace IdentiteInformationApplication
