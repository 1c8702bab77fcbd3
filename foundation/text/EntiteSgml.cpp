#include "foundation/text/EntiteSgml.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_EntiteInconnue_S, u"L'entité '%s' est inconnue");

KT_DEFINIR_CLASSE(EEntiteSgml, Exception)
KT_DEFINIR_CLASSE(TEntiteSgml, TObjetInterfacable, IEntiteSgml)
KT_DEFINIR_CLASSE(TEntitesSgml, TObject)
KT_DEFINIR_CLASSE(TEntitesXml, TEntitesSgml)

namespace {

// The number of "#..." entity names: unsigned, leading blanks skipped, hexadecimal after
// "x", "X", "$" or "0x"; false on anything else or from 2^32 on.
bool LireNumeroEntite(std::u16string_view ATexte, uint32_t& ACode) {
    uint64_t code;
    if (!plateforme::LireNaturel(
            ATexte, {.BlancsEnTete = true, .Dollar = true, .ZeroX = true, .Maximum = 0xFFFFFFFFu},
            code))
        return false;
    ACode = static_cast<uint32_t>(code);
    return true;
}

} // namespace

namespace EntiteSgml {

bool EstCaractereValide(uint32_t ACode) {
    return ACode <= 0x10FFFF && (ACode < 0xD800 || ACode > 0xDFFF);
}

String CaractereDeCode(uint32_t ACode) {
    if (ACode <= 0xFFFF) return String(1, static_cast<Char>(ACode));
    if (ACode > 0x10FFFF) return String(1, u'\uFFFD');
    const uint32_t v = ACode - 0x10000;
    return String{static_cast<Char>(0xD800 + (v >> 10)), static_cast<Char>(0xDC00 + (v & 0x3FF))};
}

} // namespace EntiteSgml

// --- TEntiteSgml ---------------------------------------------------------------------------

TEntiteSgml::TEntiteSgml(uint32_t ACode, const String& ANom)
    : TObjetInterfacable(true), FCode(ACode), FCaractere(EntiteSgml::CaractereDeCode(ACode)),
      FEntiteNumerique(u"&#" + UIntToStr(ACode) + u";") {
    FEntite = ANom.empty() ? FEntiteNumerique : u"&" + ANom + u";";
}

// --- TEntitesSgml --------------------------------------------------------------------------

TEntitesSgml::TEntitesSgml() {
    AjouterEntite(34, u"quot");
    AjouterEntite(38, u"amp");
    AjouterEntite(60, u"lt");
    AjouterEntite(62, u"gt");
}

void TEntitesSgml::AjouterEntite(uint32_t ACode, const String& ANom) {
    // Both keys are checked first, so a refused entity leaves neither dictionary changed.
    if (FDictParCaractere.count(ACode) != 0 || (!ANom.empty() && FDictParNom.count(ANom) != 0))
        throw EListError(RS_DoublonsNonAutorises);
    const Ref<IEntiteSgml> entite(Creer<TEntiteSgml>(ACode, ANom));
    FDictParCaractere.emplace(ACode, entite);
    if (!ANom.empty()) FDictParNom.emplace(ANom, entite);
}

Ref<IEntiteSgml> TEntitesSgml::ChercherEntiteParCaractere(uint32_t ACode) const {
    const auto it = FDictParCaractere.find(ACode);
    if (it != FDictParCaractere.end()) return it->second;
    return Ref<IEntiteSgml>(Creer<TEntiteSgml>(ACode, String()));
}

bool TEntitesSgml::TryChercherEntiteParNom(const String& ANom, Ref<IEntiteSgml>& AEntite) const {
    AEntite = nullptr;
    if (!ANom.empty() && ANom[0] == u'#') {
        uint32_t code = 0;
        if (!LireNumeroEntite(std::u16string_view(ANom).substr(1), code)) return false;
        AEntite = ChercherEntiteParCaractere(code);
        return true;
    }
    const auto it = FDictParNom.find(ANom);
    if (it == FDictParNom.end()) return false;
    AEntite = it->second;
    return true;
}

Ref<IEntiteSgml> TEntitesSgml::ChercherEntiteParNom(const String& ANom) const {
    Ref<IEntiteSgml> entite;
    if (!TryChercherEntiteParNom(ANom, entite))
        throw EEntiteSgml(Format(RS_EntiteInconnue_S, {ANom}));
    return entite;
}

// --- TEntitesXml ---------------------------------------------------------------------------

TEntitesXml::TEntitesXml() {
    AjouterEntite(39, u"apos");
}
