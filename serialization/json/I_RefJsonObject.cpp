/*
 * Wraps a JSON object in a counted holder and converts it from and to UTF-8 bytes. The text entry
 * point encodes to UTF-8 and goes through the byte one, which parses, checks that the value is an
 * object and passes it on as owned to the function that makes the holder. The way back prints the
 * held object.
 */
#include "serialization/json/I_RefJsonObject.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Json.h"

#include <string>

KT_CHAINE_RESSOURCE(RS_TranstypageIncorrect, u"Transtypage de classe incorrect");
KT_CHAINE_RESSOURCE(RS_JsonIncorrect_D, u"Texte JSON incorrect (octet %d)");
KT_CHAINE_RESSOURCE(RS_JsonNombreHorsLimites, u"Nombre hors limites dans le texte JSON");
KT_CHAINE_RESSOURCE(RS_JsonNonUtf8, u"Un texte de l'objet JSON n'est pas en UTF-8");

KT_DEFINIR_CLASSE(EInvalidCast, Exception)
KT_DEFINIR_CLASSE(EJsonIncorrect, Exception)
KT_DEFINIR_CLASSE(TRefJsonObject, TObjetInterfacable, IRefJsonObject)

TRefJsonObject::TRefJsonObject(TJSONValue* AJsonObject, bool AProprietaire)
    : TObjetInterfacable(true), FJsonObject(AJsonObject), FProprietaire(AProprietaire) {}

TRefJsonObject::~TRefJsonObject() {
    if (FProprietaire) delete FJsonObject;
}

TJSONValue* TRefJsonObject::GetJsonObject() {
    return FJsonObject;
}

namespace I_RefJsonObject {

Ref<IRefJsonObject> RefJsonObject(TJSONValue* AJsonObject, bool AProprietaire) {
    if (AJsonObject == nullptr) {
        // The unique_ptr frees the new object if Creer throws; it lets go only once the holder,
        // which owns the object, exists.
        auto vide = std::make_unique<TJSONValue>(TJSONValue::object());
        Ref<IRefJsonObject> r(Creer<TRefJsonObject>(vide.get(), true));
        vide.release();
        return r;
    }
    if (!AJsonObject->is_object()) {
        // Ownership passes with the call, even when it fails: after an exception the caller must
        // not free an object given as owned.
        if (AProprietaire) delete AJsonObject;
        throw EInvalidCast(RS_TranstypageIncorrect);
    }
    try {
        return Ref<IRefJsonObject>(Creer<TRefJsonObject>(AJsonObject, AProprietaire));
    } catch (...) {
        if (AProprietaire) delete AJsonObject;
        throw;
    }
}

Ref<IRefJsonObject> RefJsonObjectDepuisOctets(const TBytes& AOctets) {
    if (AOctets.empty()) return nullptr;
    auto valeur = std::make_unique<TJSONValue>();
    size_t position = 0;
    // Bytes that do not parse are an error, not an empty object: that would lose them.
    if (!TJSONUtilitaire::EssayerParseValeur(AOctets.data(), AOctets.size(), *valeur, position)) {
        // Position 0 is how EssayerParseValeur reports a number too large for a double, so there
        // is no byte to name in the message.
        if (position == 0) throw EJsonIncorrect(RS_JsonNombreHorsLimites);
        throw EJsonIncorrect(Format(RS_JsonIncorrect_D, {static_cast<int64_t>(position)}));
    }
    if (!valeur->is_object()) throw EInvalidCast(RS_TranstypageIncorrect);
    // Releasing before the call leaks nothing, since RefJsonObject frees an owned object on its
    // failure paths.
    return RefJsonObject(valeur.release(), true);
}

Ref<IRefJsonObject> RefJsonObjectDepuisTexte(const String& ATexte) {
    // An empty text becomes zero bytes and so gives null, not an empty object.
    const std::string utf8 = plateforme::EnUtf8(ATexte);
    return RefJsonObjectDepuisOctets(TBytes(utf8.begin(), utf8.end()));
}

TBytes RefJsonObjectEnOctets(const Ref<IRefJsonObject>& AObjet) {
    if (!AObjet || AObjet->GetJsonObject() == nullptr) return TBytes();
    std::string texte;
    try {
        texte = AObjet->GetJsonObject()->dump();
    } catch (const TJSONValue::type_error&) {
        // Only a string member set from bytes that are not UTF-8 fails to print.
        throw EJsonIncorrect(RS_JsonNonUtf8);
    }
    return TBytes(texte.begin(), texte.end());
}

} // namespace I_RefJsonObject
