/*
 * Answers two interfaces from one object: one finds pictures by name, the other finds the text
 * that replaces a picture. Names, treatments and pictures live in separate maps joined by string
 * keys, while a last map goes the other way, from a picture's address back to a string. Pictures
 * are held by unique_ptr, so the raw pointers used elsewhere in the class do not keep them alive.
 */
#pragma once
// The image cache: pictures by key (owned), the treatments of keys, the plain-text
// replacements of some pictures.

#include "CommunProduits/Affichage/base/I_FournisseurTexteRemplacementImage.h"
#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <map>
#include <memory>
#include <unordered_map>

extern const TChaineRessource RS_Couleur; // "Couleur"

class TGestionCacheImages : public TObjetInterfacable,
                            public virtual IFournisseurTexteRemplacementImage,
                            public virtual IGestionCacheImages {
    KT_CLASSE(TGestionCacheImages, TObjetInterfacable)
public:
    // The system creates it with both modes off.
    TGestionCacheImages(bool APourChaqueLangue, bool AImagesIntegrees);
    ~TGestionCacheImages() override;

    TKtPngImage* ImageDuCache(const String& ANom) override;
    String BaliseImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre,
                           const String& AId) override;
    void EnregistrerTraitement(const String& ACle, ITraitementImage* ATraitement) override;
    String CleCache(const String& ANom) override;
    void OublierImagesVariantes() override;
    TKtPngImage* ImageConnueDuCache(const String& ANom) override;

    String TexteRemplacement(const TGraphic* AImage) override;
    void AjouterTexteRemplacement(const String& ATexte, const String& ANom,
                                  const String& AInutilise) override;

    // Counts the entries of FImages; the picture in FRepli is held apart and is not included.
    size_t NombreImages() const { return FImages.size(); }

private:
    String CleStockage(const String& ACle) const;
    Ref<ITraitementImage> TraitementDe(const String& ACle, const String& ACleStockage) const;
    TKtPngImage* Stocker(const String& ACle, const String& ACleStockage, TKtPngImage* AImage);

    bool FPourChaqueLangue;
    // Erasing an entry or replacing its value destroys the picture, and pointers to it then
    // dangle. Adding other entries moves nothing.
    std::map<String, std::unique_ptr<TKtPngImage>> FImages;
    std::unordered_map<String, Ref<ITraitementImage>> FTraitements;
    std::unordered_map<String, String> FTextesRemplacement;
    // Holds bare addresses and owns nothing: an entry that outlived its picture could match a
    // later picture created at the same address.
    std::unordered_map<const TGraphic*, String> FClesImages;
    bool FImagesIntegrees;
    std::unique_ptr<TKtPngImage> FRepli;
};
