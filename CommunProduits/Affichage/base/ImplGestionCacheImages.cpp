/*
 * Loads resource pictures by name on demand, applies any treatment recorded for them, and keeps
 * them for later calls. Two keys are in play: the plain key finds replacement texts and, first,
 * treatments; the storage key, which may add the language, finds pictures. Stocker fills both the
 * picture map and the reverse map from a picture's address to its plain key, which
 * TexteRemplacement follows back to a text. The free functions at the end forward to the
 * registered cache.
 */
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "foundation/declarations/CodeLangueCourante.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Geometrie.h"
#include "serialization/tracing/TracePngEcran.h"

#include <algorithm>
#include <string_view>
#include <vector>

KT_CHAINE_RESSOURCE(RS_Couleur, u"Couleur");

KT_DEFINIR_CLASSE(TGestionCacheImages, TObjetInterfacable, IFournisseurTexteRemplacementImage,
                  IGestionCacheImages)

namespace {

using namespace std::string_view_literals;

// The pictures that have a colour-blind variant: none in this system.
const std::vector<String>& ImagesAvecVariante() {
    static const std::vector<String> aucune;
    return aucune;
}

} // namespace

TGestionCacheImages::TGestionCacheImages(bool APourChaqueLangue, bool AImagesIntegrees)
    : TObjetInterfacable(true), FPourChaqueLangue(APourChaqueLangue),
      FImagesIntegrees(AImagesIntegrees) {
    const std::pair<const Char*, String> textes[] = {
        {u"CocheVerte", u"X"},
        {u"CocheGrise", u"(X)"},
        {u"CocheCroixRouge", u"X"},
        {u"CocheCroixGrise", u"(X)"},
        {u"cocheskinee", u"X"},
        {u"CocheAbsencePersonnalisee", u"(X)"},
        {u"PaletteDesCouleurs", String(RS_Couleur)},
    };
    // The texts are recorded before any picture is stored, because Stocker links a picture to its
    // key only when a text already exists for it.
    for (const auto& [nom, texte] : textes) {
        AjouterTexteRemplacement(texte, nom, String());
    }
}

TGestionCacheImages::~TGestionCacheImages() = default;

// "CocheVerte" gives the picture class's name followed by "-#CocheVerte". Treatments must be
// recorded under this form to be found.
String TGestionCacheImages::CleCache(const String& ANom) {
    return Format(u"%s-#%s", {TKtPngImage::ClassInfo()->ClassName(), ANom});
}

// The language is read at each call, so a picture kept under one language identifier is not
// returned under another.
String TGestionCacheImages::CleStockage(const String& ACle) const {
    return FPourChaqueLangue ? ACle + Format(u"-L%s", {String(RS_SP_IdLangue)}) : ACle;
}

// The plain key wins. The storage key is tried only in per-language mode, since otherwise both
// keys are the same.
Ref<ITraitementImage> TGestionCacheImages::TraitementDe(const String& ACle,
                                                        const String& ACleStockage) const {
    auto t = FTraitements.find(ACle);
    if (t == FTraitements.end() && FPourChaqueLangue) {
        t = FTraitements.find(ACleStockage);
    }
    return t == FTraitements.end() ? Ref<ITraitementImage>() : t->second;
}

// Takes ownership of AImage and returns it for convenience; callers must not free it.
TKtPngImage* TGestionCacheImages::Stocker(const String& ACle, const String& ACleStockage,
                                          TKtPngImage* AImage) {
    std::unique_ptr<TKtPngImage>& place = FImages[ACleStockage];
    if (place) {
        // Must precede the reset below, which frees the old picture: a stale address left in the
        // map could later match an unrelated picture.
        FClesImages.erase(place.get());
    }
    place.reset(AImage);
    if (FTextesRemplacement.contains(ACle)) {
        FClesImages[AImage] = ACle;
    }
    return AImage;
}

TKtPngImage* TGestionCacheImages::ImageDuCache(const String& ANom) {
    const String cle = CleCache(ANom);
    const String stockage = CleStockage(cle);
    if (const auto i = FImages.find(stockage); i != FImages.end()) {
        TDebuggerListeImage::TraceImgRessource(ANom);
        return i->second.get();
    }
    TKtPngImage* image = nullptr;
    // The pixels come from the resource the treatment names, while the picture bears the requested
    // name. The treatment runs once, before storage, so later hits return the treated picture
    // directly.
    if (const Ref<ITraitementImage> traitement = TraitementDe(cle, stockage)) {
        image = KtPNGImage::ChargerPngRessource(traitement->GetNomRessource());
        image->SetTraitement(traitement);
        image->SetNomRessource(ANom);
        image->ExecuterTraitement();
    } else {
        image = KtPNGImage::ChargerPngRessource(ANom);
    }
    return Stocker(cle, stockage, image);
}

TKtPngImage* TGestionCacheImages::ImageConnueDuCache(const String& ANom) {
    const String cle = CleCache(ANom);
    const String stockage = CleStockage(cle);
    // Either condition means the name is already known here, so going through ImageDuCache cannot
    // add an entry for an arbitrary outside name.
    if (FImages.contains(stockage) || TraitementDe(cle, stockage)) {
        return ImageDuCache(ANom);
    }
    auto image = std::make_unique<TKtPngImage>();
    try {
        // Loaded directly, so that a failure raises here and is caught before anything is stored.
        image->LoadFromResourceName(0, ANom);
    } catch (const std::exception&) {
        // Unknown or broken: the one shared fallback, so outside names never grow the cache.
        if (!FRepli) {
            FRepli.reset(KtPNGImage::ChargerPngRessource(String()));
        }
        return FRepli.get();
    }
    TDebuggerListeImage::TraceImgRessource(ANom);
    // Ownership passes to the cache only once loading has succeeded.
    return Stocker(cle, stockage, image.release());
}

String TGestionCacheImages::BaliseImageHtml(const String& ANom, const TRect& AMarges,
                                            const String& ATitre, const String& AId) {
    // Embedding needs the picture itself and so loads it into the cache. The other form writes
    // only the name and loads nothing.
    if (FImagesIntegrees) {
        return KtHTMLUtils::BaliseImgBase64(ImageDuCache(ANom), 0, AMarges, ATitre, AId);
    }
    // Each optional attribute brings its own trailing space, so an absent one adds nothing to the
    // tag.
    const String id = AId.empty() ? String() : Format(u"id=\"%s\" ", {AId});
    const String titre =
        ATitre.empty() ? String() : Format(u"title=\"%s\" ", {KtHTMLUtils::EchapperTitre(ATitre)});
    const String marges = KtHTMLUtils::StyleMarges(AMarges, true);
    return Format(u"<img %s%s%s %s=\"%s\"/>", {id, titre, marges.empty() ? String() : marges + u" ",
                                               String(KtHtmlVocabulaire::Attributs[26]), ANom});
}

// Record a treatment before its picture is first asked for: ImageDuCache looks for one only when
// the picture is not yet cached.
void TGestionCacheImages::EnregistrerTraitement(const String& ACle, ITraitementImage* ATraitement) {
    FTraitements.try_emplace(ACle, Ref<ITraitementImage>(ATraitement));
}

void TGestionCacheImages::OublierImagesVariantes() {
    // The keys are copied first because erasing from FImages while iterating over it would
    // invalidate the iterator.
    std::vector<String> cles;
    for (const auto& [cle, image] : FImages) {
        cles.push_back(cle);
    }
    const std::vector<String>& variantes = ImagesAvecVariante();
    for (const String& cle : cles) {
        if (std::find(variantes.begin(), variantes.end(), cle) != variantes.end()) {
            // The reverse entry goes first, while the picture's address can still be read from
            // FImages.
            FClesImages.erase(FImages[cle].get());
            FImages.erase(cle);
        }
    }
}

// Looks up by address, not by content: a copy of a cached picture gives an empty text.
String TGestionCacheImages::TexteRemplacement(const TGraphic* AImage) {
    const auto cle = FClesImages.find(AImage);
    if (cle == FClesImages.end()) {
        return {};
    }
    const auto texte = FTextesRemplacement.find(cle->second);
    return texte == FTextesRemplacement.end() ? String() : texte->second;
}

// Replacing a text takes effect at once for pictures already linked, since they hold the key and
// not the text.
void TGestionCacheImages::AjouterTexteRemplacement(const String& ATexte, const String& ANom,
                                                   const String&) {
    FTextesRemplacement[CleCache(ANom)] = ATexte;
}

namespace I_GestionCacheImages {

namespace {
// Looked up again at each call, so a change of the registered cache is followed.
Ref<IGestionCacheImages> Cache() {
    return TSingletonDictionnaireExtensions::Get<IGestionCacheImages>(false);
}
} // namespace

TGraphic* ImageDuCache(const String& ANom) {
    return Cache()->ImageDuCache(ANom);
}

String BaliseImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre,
                       const String& AId) {
    return Cache()->BaliseImageHtml(ANom, AMarges, ATitre, AId);
}

TGraphic* ImageConnueDuCache(const String& ANom) {
    return Cache()->ImageConnueDuCache(ANom);
}

} // namespace I_GestionCacheImages
