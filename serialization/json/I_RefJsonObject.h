#pragma once
// A counted holder of one JSON object, through which components pass JSON objects to each
// other, and its conversions to and from UTF-8 bytes.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/json/JSONUtilitaire.h"

extern const TChaineRessource RS_TranstypageIncorrect;  // "Transtypage de classe incorrect"
extern const TChaineRessource RS_JsonIncorrect_D;       // "Texte JSON incorrect (octet %d)"
extern const TChaineRessource RS_JsonNombreHorsLimites; // "Nombre hors limites dans le texte JSON"
extern const TChaineRessource RS_JsonNonUtf8; // "Un texte de l'objet JSON n'est pas en UTF-8"

// The run time's invalid-cast error (a value that is not of the class asked).
class EInvalidCast : public Exception {
    KT_EXCEPTION(EInvalidCast, Exception)
};

// Bytes or a text that are not JSON.
class EJsonIncorrect : public Exception {
    KT_EXCEPTION(EJsonIncorrect, Exception)
};

class IRefJsonObject : public virtual IInterface {
    KT_INTERFACE(IRefJsonObject, "{0C9D8977-009F-4F92-AF69-8208908A81A4}")
public:
    virtual TJSONValue* GetJsonObject() = 0;
};

class TRefJsonObject : public TObjetInterfacable, public virtual IRefJsonObject {
    KT_CLASSE(TRefJsonObject, TObjetInterfacable)
public:
    // An owned object is freed with the holder.
    TRefJsonObject(TJSONValue* AJsonObject, bool AProprietaire);
    ~TRefJsonObject() override;

    TJSONValue* GetJsonObject() override;

private:
    TJSONValue* FJsonObject;
    bool FProprietaire;
};

namespace I_RefJsonObject {

// A null object gives a holder of a new empty object, which it owns. A value that is not an
// object raises EInvalidCast (and is freed when it was to be owned).
Ref<IRefJsonObject> RefJsonObject(TJSONValue* AJsonObject, bool AProprietaire);
// Null for no bytes; else the UTF-8 JSON object they hold, owned. Raises EJsonIncorrect when
// they do not parse and EInvalidCast when their value is not an object.
Ref<IRefJsonObject> RefJsonObjectDepuisOctets(const TBytes& AOctets);
Ref<IRefJsonObject> RefJsonObjectDepuisTexte(const String& ATexte);
// The compact JSON text's UTF-8 bytes, without a byte-order mark; empty for null. Raises
// EJsonIncorrect when a string member holds bytes that are not UTF-8.
TBytes RefJsonObjectEnOctets(const Ref<IRefJsonObject>& AObjet);

} // namespace I_RefJsonObject
