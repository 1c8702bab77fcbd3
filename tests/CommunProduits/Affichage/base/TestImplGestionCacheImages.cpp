/*
 * Exercises the image cache with small single-colour pictures registered as resources. A request
 * by name becomes a cache key, the key finds or loads one shared picture, and the HTML tag,
 * replacement text and treatment are then checked on that picture. Each test starts with an empty
 * cache, held by a counted reference and also reached through a raw pointer to the same object.
 * The last test goes through the global access functions instead, which work only while the cache
 * is recorded in the extension dictionary.
 */
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QRgb>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Reads one pixel of a scanline stored with three bytes per pixel, blue first. TColor keeps red in
// its low byte, so the order is turned round: bytes 0, 0, 255 give 0x0000FF, which is clRed. X and
// Y are not checked and must lie inside the picture.
TColor Pixel(TKtPngImage* AImage, int X, int Y) {
    const uint8_t* p = AImage->Scanline(Y) + 3 * X;
    return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
}

// Loads its picture from another resource and paints its top-left pixel green.
class TTraitementEssai : public TObjetInterfacable, public virtual ITraitementImage {
    KT_CLASSE(TTraitementEssai, TObjetInterfacable)
public:
    explicit TTraitementEssai(String ARessource)
        : TObjetInterfacable(true), FRessource(std::move(ARessource)) {}
    // Ignores the rectangle and changes a single pixel, so the rest of the picture still shows
    // which resource it was loaded from.
    void Appliquer(const TRect&, TCanvas* ACanvas) override {
        ++Appels;
        ACanvas->SetPixel(0, 0, clLime);
    }
    // The cache loads this resource in place of the name it was asked for.
    String GetNomRessource() override { return FRessource; }
    // Lets a test tell a treatment applied once at loading from one repeated at each request, or
    // never used.
    int Appels = 0;

private:
    String FRessource;
};

} // namespace

KT_DEFINIR_CLASSE(TTraitementEssai, TObjetInterfacable, ITraitementImage)

namespace {

class CacheImages : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // The sizes 12 and 10 both differ from the 20 by 20 red replacement, so a width is enough
        // to tell a loaded picture from a missing one.
        essais::EnregistrerRessourceGardee(u"CocheGrise",
                                           essais::OctetsImageUnie(12, qRgb(128, 128, 128)));
        essais::EnregistrerRessourceGardee(u"CocheVerte",
                                           essais::OctetsImageUnie(12, qRgb(0, 200, 0)));
        essais::EnregistrerRessourceGardee(u"EssaiBleu",
                                           essais::OctetsImageUnie(10, qRgb(0, 0, 255)));
        // The first flag selects the mode with one entry per language, the second the mode that
        // embeds pictures in the HTML tag; both are off here.
        cache_ = Creer<TGestionCacheImages>(false, false);
        // This reference keeps the cache alive; cache_ is valid only as long as it is held.
        ref_ = cache_;
    }
    void TearDown() override {
        // The cache and its pictures go before the application they were created under.
        ref_ = nullptr;
        FreeAndNil(app_);
    }
    TApplication* app_ = nullptr;
    TGestionCacheImages* cache_ = nullptr;
    Ref<IGestionCacheImages> ref_;
};

TEST_F(CacheImages, CleDuNomEtPartage) {
    // The key is the picture class, then "-#", then the name exactly as given; an empty name still
    // yields the bare prefix.
    EXPECT_EQ(u"TKtPngImage-#CocheVerte", cache_->CleCache(u"CocheVerte"));
    EXPECT_EQ(u"TKtPngImage-#", cache_->CleCache(u""));
    TKtPngImage* a = cache_->ImageDuCache(u"EssaiBleu");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(10, a->Width());
    // Pointer equality is the point: a second request returns the same object, not an equal copy.
    EXPECT_EQ(a, cache_->ImageDuCache(u"EssaiBleu"));
    // Another case is another key, though the resource is the same.
    TKtPngImage* b = cache_->ImageDuCache(u"essaibleu");
    EXPECT_NE(a, b);
    EXPECT_EQ(10, b->Width());
    EXPECT_EQ(2u, cache_->NombreImages());
    // Nothing has a colour-blind variant: nothing is dropped.
    cache_->OublierImagesVariantes();
    EXPECT_EQ(a, cache_->ImageDuCache(u"EssaiBleu"));
}

TEST_F(CacheImages, UnNomSansRessourceGardeLImageRouge) {
    TKtPngImage* rouge = cache_->ImageDuCache(u"AbsenteDuCache");
    ASSERT_EQ(20, rouge->Width());
    ASSERT_EQ(20, rouge->Height());
    EXPECT_EQ(clRed, Pixel(rouge, 10, 10));
    // The red picture is stored under the missing name like a loaded one, hence a count of 1 after
    // two requests.
    EXPECT_EQ(rouge, cache_->ImageDuCache(u"AbsenteDuCache"));
    EXPECT_EQ(1u, cache_->NombreImages());
}

TEST_F(CacheImages, UnNomVenuDuDehorsNeGrossitPasLeCache) {
    // Names from outside could be endless, so an unknown one gets a single shared replacement that
    // is not counted as a cache entry.
    TKtPngImage* repli = cache_->ImageConnueDuCache(u"Inconnue0");
    ASSERT_NE(nullptr, repli);
    EXPECT_EQ(20, repli->Width());
    EXPECT_EQ(clRed, Pixel(repli, 3, 3));
    // With the request above this makes 200 different unknown names, and the count must still be 0
    // afterwards.
    for (int i = 1; i < 200; ++i) {
        EXPECT_EQ(repli, cache_->ImageConnueDuCache(u"Inconnue" + IntToStr(i)));
    }
    EXPECT_EQ(0u, cache_->NombreImages());
    // A name with a resource is cached and shared with ImageDuCache.
    TKtPngImage* bleu = cache_->ImageConnueDuCache(u"EssaiBleu");
    EXPECT_EQ(10, bleu->Width());
    EXPECT_EQ(bleu, cache_->ImageDuCache(u"EssaiBleu"));
    EXPECT_EQ(1u, cache_->NombreImages());
    // A name the program itself asked for already stays what it was given.
    TKtPngImage* absente = cache_->ImageDuCache(u"AbsenteDuProgramme");
    EXPECT_EQ(absente, cache_->ImageConnueDuCache(u"AbsenteDuProgramme"));
    // Both pictures are replacements, but the one asked for through ImageDuCache has its own entry
    // and is not the shared one.
    EXPECT_NE(repli, absente);
    // The replacement texts still follow a picture loaded this way.
    EXPECT_EQ(u"(X)", cache_->TexteRemplacement(cache_->ImageConnueDuCache(u"CocheGrise")));
}

TEST_F(CacheImages, BaliseImageHtml) {
    struct Cas {
        const char16_t* nom;
        // TRect goes left, top, right, bottom while a CSS margin goes top, right, bottom, left, so
        // (1, 2, 3, 4) comes out as 2px 3px 4px 1px. One non-zero side is enough for the style to
        // be written with all four; with none it is left out.
        TRect marges;
        // Escaped for HTML: quotes, ampersands and angle brackets become entities. An empty title
        // writes no attribute.
        const char16_t* titre;
        const char16_t* id;
        const char16_t* attendu;
    } cas[] = {
        {u"CocheVerte", TRect(0, 0, 0, 0), u"", u"", u"<img  resourceid=\"CocheVerte\"/>"},
        {u"CocheVerte", TRect(1, 2, 3, 4), u"", u"",
         u"<img style=\"margin: 2px 3px 4px 1px;\"  resourceid=\"CocheVerte\"/>"},
        {u"N", TRect(0, 0, 0, 0), u"Un \"titre\" & <b>", u"a\"b",
         u"<img id=\"a\"b\" title=\"Un &quot;titre&quot; &amp; &lt;b&gt;\"  resourceid=\"N\"/>"},
        {u"N\"x", TRect(0, 0, 0, 1), u"t", u"i",
         u"<img id=\"i\" title=\"t\" style=\"margin: 0px 0px 1px 0px;\"  resourceid=\"N\"x\"/>"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), cache_->BaliseImageHtml(c.nom, c.marges, c.titre, c.id))
            << plateforme::EnUtf8(c.attendu);
    }
    // In this mode the tag only names the resource, so building it loads nothing.
    EXPECT_EQ(0u, cache_->NombreImages());
}

TEST_F(CacheImages, LeModeIntegrePorteLImage) {
    Ref<IGestionCacheImages> integre = Creer<TGestionCacheImages>(false, true);
    const String tag = integre->BaliseImageHtml(u"EssaiBleu", TRect(), u"T", u"");
    const String prefixe = u"<img title=\"T\"  src=\"data:image/png;base64,";
    // Has to stop the test on failure, because the slice below assumes that the tag is at least as
    // long as this prefix.
    ASSERT_TRUE(std::u16string_view(tag).starts_with(prefixe)) << plateforme::EnUtf8(tag);
    std::vector<uint8_t> octets;
    // The 3 characters dropped at the end are the closing quote, slash and angle bracket; what
    // remains between prefix and end is the Base64 text alone.
    ASSERT_TRUE(plateforme::DecoderBase64(
        std::u16string_view(tag).substr(prefixe.size(), tag.size() - prefixe.size() - 3), octets));
    // The tag carries the very bytes of the cached picture, not a new encoding of it.
    EXPECT_EQ(integre->ImageDuCache(u"EssaiBleu")->Bytes(), octets);
}

TEST_F(CacheImages, TextesDeRemplacement) {
    struct Cas {
        // Compared with its case: CocheGrise has a text, cochegrise has none.
        const char16_t* nom;
        const char16_t* texte;
    } cas[] = {
        {u"CocheVerte", u"X"},
        {u"CocheGrise", u"(X)"},
        {u"CocheCroixRouge", u"X"},
        {u"CocheCroixGrise", u"(X)"},
        {u"cocheskinee", u"X"},
        {u"CocheAbsencePersonnalisee", u"(X)"},
        {u"PaletteDesCouleurs", u"Couleur"},
        {u"EssaiBleu", u""},
        {u"cochegrise", u""},
    };
    for (const auto& c : cas) {
        // The text is looked up from the picture and not from a name, so each picture has to be
        // fetched from the cache first.
        EXPECT_EQ(String(c.texte), cache_->TexteRemplacement(cache_->ImageDuCache(c.nom)))
            << plateforme::EnUtf8(c.nom);
    }
    // A picture that did not come from the cache has none.
    TKtPngImage autre;
    EXPECT_EQ(u"", cache_->TexteRemplacement(&autre));
    EXPECT_EQ(u"", cache_->TexteRemplacement(nullptr));

    // Added for a cached picture: that picture keeps no text; one loaded afterwards has it.
    cache_->AjouterTexteRemplacement(u"B", u"EssaiBleu", u"");
    EXPECT_EQ(u"", cache_->TexteRemplacement(cache_->ImageDuCache(u"EssaiBleu")));
    cache_->AjouterTexteRemplacement(u"Absente", u"PasEncore", u"");
    EXPECT_EQ(u"Absente", cache_->TexteRemplacement(cache_->ImageDuCache(u"PasEncore")));
    // Replacing a text changes it for the picture already recorded.
    cache_->AjouterTexteRemplacement(u"V", u"CocheVerte", u"");
    EXPECT_EQ(u"V", cache_->TexteRemplacement(cache_->ImageDuCache(u"CocheVerte")));
}

TEST_F(CacheImages, TraitementDUneCle) {
    Ref<TTraitementEssai> premier = Creer<TTraitementEssai>(String(u"EssaiBleu"));
    Ref<TTraitementEssai> second = Creer<TTraitementEssai>(String(u"CocheGrise"));
    const String cle = cache_->CleCache(u"Traitee");
    // Treatments are recorded under the full cache key, not the bare name, and before the first
    // request, since they are applied at loading.
    cache_->EnregistrerTraitement(cle, premier.Get());
    // The first treatment recorded for a key wins; this one is neither applied nor used for its
    // resource.
    cache_->EnregistrerTraitement(cle, second.Get());
    TKtPngImage* image = cache_->ImageDuCache(u"Traitee");
    // Loaded from the first treatment's resource, named after the asked name, treated.
    EXPECT_EQ(10, image->Width());
    EXPECT_EQ(u"Traitee", image->NomRessource());
    EXPECT_EQ(1, premier->Appels);
    EXPECT_EQ(0, second->Appels);
    EXPECT_EQ(clLime, Pixel(image, 0, 0));
    // Only the corner was painted; the blue here comes from the resource the treatment named.
    EXPECT_EQ(clBlue, Pixel(image, 5, 5));
    EXPECT_EQ(premier.Get(), static_cast<ITraitementImage*>(image->Traitement().Get()));
    EXPECT_EQ(image, cache_->ImageDuCache(u"Traitee"));
    // The second request found the treated picture in the cache and did not treat it again.
    EXPECT_EQ(1, premier->Appels);
    // A treated name is known to the calls for outside names.
    EXPECT_EQ(image, cache_->ImageConnueDuCache(u"Traitee"));
}

TEST_F(CacheImages, ModeParLangue) {
    TGestionCacheImages* parLangue = Creer<TGestionCacheImages>(true, false);
    // Owns the cache created just above; parLangue is only a raw view of it.
    Ref<IGestionCacheImages> garde = parLangue;
    Ref<TTraitementEssai> traitement = Creer<TTraitementEssai>(String(u"EssaiBleu"));
    // In this mode a treatment may be recorded under the storage key.
    parLangue->EnregistrerTraitement(parLangue->CleCache(u"Langue") + u"-L1036", traitement.Get());
    // Asked for by its plain name, the picture still finds the treatment recorded under the longer
    // key.
    TKtPngImage* image = parLangue->ImageDuCache(u"Langue");
    EXPECT_EQ(10, image->Width());
    EXPECT_EQ(1, traitement->Appels);
    EXPECT_EQ(image, parLangue->ImageDuCache(u"Langue"));
    EXPECT_EQ(u"(X)", parLangue->TexteRemplacement(parLangue->ImageDuCache(u"CocheGrise")));
}

TEST_F(CacheImages, FonctionsDAccesParLeDictionnaire) {
    const TGUID guid = GuidDeTypeInterface<IGestionCacheImages>();
    // The dictionary is shared by the whole process; were a cache already recorded in it, the
    // calls below would not throw.
    ASSERT_FALSE(TSingletonDictionnaireExtensions::Connait(guid));
    try {
        I_GestionCacheImages::ImageDuCache(u"EssaiBleu");
        ADD_FAILURE() << "no exception";
    } catch (const EExtensionNonSupportee_GraveNePasIgnorer& e) {
        EXPECT_NE(String::npos, e.Message.find(u"Extension non recensée"));
    }
    EXPECT_THROW(I_GestionCacheImages::BaliseImageHtml(u"x", TRect(), u"", u""),
                 EExtensionNonSupportee_GraveNePasIgnorer);
    TSingletonDictionnaireExtensions::AjouterExtensions({guid}, ref_.Get());
    // Once recorded, the access functions reach this very cache, so both paths return the same
    // picture.
    EXPECT_EQ(cache_->ImageDuCache(u"EssaiBleu"), I_GestionCacheImages::ImageDuCache(u"EssaiBleu"));
    EXPECT_EQ(u"<img  resourceid=\"x\"/>",
              I_GestionCacheImages::BaliseImageHtml(u"x", TRect(), u"", u""));
    // Two different unknown names share one replacement through the access functions too.
    EXPECT_EQ(I_GestionCacheImages::ImageConnueDuCache(u"Inconnue"),
              I_GestionCacheImages::ImageConnueDuCache(u"AutreInconnue"));
    // Takes the entry out again, or the dictionary would keep pointing at this test's cache and
    // the check that opens this test would fail on a repeated run.
    TSingletonDictionnaireExtensions::SupprimerExtension(guid);
}

} // namespace
