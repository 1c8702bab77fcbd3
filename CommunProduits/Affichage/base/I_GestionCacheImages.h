#pragma once
// The process-wide cache of the named resource pictures, and the HTML img tag that refers to
// one of them by name.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

struct TRect;
class TGraphic;
class TKtPngImage;
class ITraitementImage;

class IGestionCacheImages : public virtual IInterface {
    KT_INTERFACE(IGestionCacheImages, "{61D38BE1-8361-4210-A72C-F5B20F6DD396}")
public:
    // Loaded on first use, then shared; the cache keeps ownership. A name without resource
    // gives (and caches) the red fallback picture.
    virtual TKtPngImage* ImageDuCache(const String& ANom) = 0;
    virtual String BaliseImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre,
                                   const String& AId) = 0;
    // The first treatment recorded for a key stays.
    virtual void EnregistrerTraitement(const String& ACle, ITraitementImage* ATraitement) = 0;
    virtual String CleCache(const String& ANom) = 0;
    virtual void OublierImagesVariantes() = 0;
    // For names that come from outside (a peer's HTML): as ImageDuCache for a name that has a
    // resource or a treatment, else one shared fallback picture, and nothing is cached.
    virtual TKtPngImage* ImageConnueDuCache(const String& ANom) = 0;
};

namespace I_GestionCacheImages {

// The registered cache's (EExtensionNonSupportee_GraveNePasIgnorer "Extension non recensée"
// when none is registered).
TGraphic* ImageDuCache(const String& ANom);
String BaliseImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre,
                       const String& AId);
TGraphic* ImageConnueDuCache(const String& ANom);

} // namespace I_GestionCacheImages
