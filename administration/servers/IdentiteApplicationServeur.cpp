/*
 * Converts an application description between the JSON object of an identity and an
 * IInformationApplication. Reading is all or nothing: each of the six members must be present,
 * convert and lie in its range, otherwise Lire answers null and the caller never sees a
 * half-filled description. Ecrire writes the same six paths, so a member added to one function
 * must be added to the other.
 */
#include "administration/servers/IdentiteApplicationServeur.h"

#include "application/ImplInformationApplication.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/json/JSONUtilitaire.h"

namespace IdentiteApplicationServeur {

namespace {

// Joins the names with a dot, the path form given to the JSON functions: Module becomes
// Application.Module.
String Chemin(const Char* AMembre) {
    return String(KMembreApplication) + u"." + AMembre;
}

} // namespace

Ref<IInformationApplication> Lire(IRefJsonObject* AIdentite) {
    if (!AIdentite) return nullptr;
    const TJSONValue* objet = AIdentite->GetJsonObject();
    const TJSONValue* application = nullptr;
    if (!objet || !TJSONUtilitaire::GetObjet(objet, KMembreApplication, application))
        return nullptr;
    String module, genre, texteVersion, pays;
    Cardinal produit = 0, plateforme = 0;
    if (!TJSONUtilitaire::GetStringNative(objet, Chemin(u"Module"), module) ||
        !TJSONUtilitaire::GetCardinal(objet, Chemin(u"Produit"), produit) ||
        !TJSONUtilitaire::GetStringNative(objet, Chemin(u"Genre"), genre) ||
        !TJSONUtilitaire::GetStringNative(objet, Chemin(u"Version"), texteVersion) ||
        !TJSONUtilitaire::GetCardinal(objet, Chemin(u"Plateforme"), plateforme) ||
        !TJSONUtilitaire::GetStringNative(objet, Chemin(u"Pays"), pays))
        return nullptr;
    TypeGenreApplicationKorva genreApplication;
    TypeVersion version;
    // The two numbers are compared with the highest value of their enumeration before the casts
    // below; being unsigned, they need no lower check.
    if (!Type_GenreApplicationKorva::TryDepuisIdentifiant(genre, genreApplication) ||
        !TypeVersion::TryDepuisChaine(texteVersion, version) ||
        produit > TypeInfo<TypeProduitKorvaTessaline>()->MaxValue ||
        plateforme > TypeInfo<TypePlateforme>()->MaxValue)
        return nullptr;
    // The country is stored as its code and kept as its position in CodesPaysDistribution, so that
    // table must stay in the order of the enumeration. A code that is not in it makes the whole
    // description unreadable.
    size_t indicePays = 0;
    while (indicePays < CodesPaysDistribution.size() && pays != CodesPaysDistribution[indicePays])
        ++indicePays;
    if (indicePays == CodesPaysDistribution.size()) return nullptr;
    // The environment mode is not part of the JSON, so a description read here has
    // kModeEnvironnementAucun whatever the server's own mode is.
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        module, static_cast<TypeProduitKorvaTessaline>(produit), genreApplication, version,
        static_cast<TypePlateforme>(plateforme), static_cast<TypePaysDistribution>(indicePays),
        kModeEnvironnementAucun));
}

void Ecrire(IRefJsonObject* AIdentite, IInformationApplication* AInformation) {
    if (!AIdentite || !AInformation) return;
    TJSONValue* objet = AIdentite->GetJsonObject();
    TJSONUtilitaire::SetString(objet, Chemin(u"Module"), AInformation->GetNomModule());
    TJSONUtilitaire::SetCardinal(objet, Chemin(u"Produit"), AInformation->GetProduit());
    TJSONUtilitaire::SetString(
        objet, Chemin(u"Genre"),
        Type_GenreApplicationKorva::GetIdentifiantGenre(AInformation->GetGenre()));
    TJSONUtilitaire::SetString(objet, Chemin(u"Version"), AInformation->GetVersion().EnChaine());
    TJSONUtilitaire::SetCardinal(objet, Chemin(u"Plateforme"), AInformation->GetPlateforme());
    // The index is checked against the table's size before it is used, so an out-of-range country
    // writes an empty text.
    const size_t pays = AInformation->GetPays();
    TJSONUtilitaire::SetString(objet, Chemin(u"Pays"),
                               pays < CodesPaysDistribution.size() ? CodesPaysDistribution[pays]
                                                                   : u"");
}

} // namespace IdentiteApplicationServeur
