#pragma once
// The skin service: the skin data of each skin kind, the colour sets a user may choose (the
// ordinary and the contrasted ones) and the look of the progress animations. Registered in
// the extension registry under its GUID by the application setup.

#include "foundation/declarations/KtProgressionTypes.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TComponent;
class TKtSkinData;

class IGestionSkin : public virtual IInterface {
    KT_INTERFACE(IGestionSkin, "{963E875E-9014-4F46-8E76-BC030FBE1F9A}")
public:
    // EArgumentOutOfRangeException "Argument hors limites" for a kind without skin data.
    virtual TKtSkinData* GetSkinData(int32_t AGenre) = 0;
    // EIntfCastError for a component that is not skinnable.
    virtual void AppliquerSkin(TComponent* AComposant, int32_t AGenre) = 0;
    virtual TJeuxCouleurs GetJeuCouleursSkin(int32_t AGenre) = 0;
    // EListError "Élément introuvable" for a kind without recorded set.
    virtual TJeuxCouleurs GetJeuCouleursGenre(int32_t AGenre) = 0;
    virtual void SetJeuCouleursGenre(int32_t AGenre, const TJeuxCouleurs& AJeuxCouleurs) = 0;
    // A position at or beyond the count gives the empty name or the default set; a negative
    // one raises EArgumentOutOfRangeException.
    virtual int32_t NombreJeuxCouleurs() = 0;
    virtual String NomJeuCouleurs(int32_t AIndice) = 0;
    // Case ignored; the first match. False: AJeuxCouleurs has an empty name.
    virtual bool ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeuxCouleurs) = 0;
    virtual TJeuxCouleurs GetJeuCouleurs(int32_t AIndice) = 0;
    virtual int32_t NombreJeuxCouleursContrastes() = 0;
    virtual String NomJeuCouleursContrastes(int32_t AIndice) = 0;
    virtual bool ChercherJeuCouleursContrastes(const String& ANom,
                                               TJeuxCouleurs& AJeuxCouleurs) = 0;
    virtual TJeuxCouleurs GetJeuCouleursContrastes(int32_t AIndice) = 0;
    virtual TJeuxCouleurs GetJeuCouleursAnimation() = 0;
    // Also given to every skin data.
    virtual void SetJeuCouleursAnimation(const TJeuxCouleurs& AJeuxCouleurs) = 0;
    virtual TProgressionAnimation GetTypeAnimation() = 0;
    virtual void SetTypeAnimation(TProgressionAnimation ATypeAnimation) = 0;
};
