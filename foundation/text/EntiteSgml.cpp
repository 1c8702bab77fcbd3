#include "foundation/text/EntiteSgml.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Format.h"

const Char* const RS_EntiteInconnue_S = u"L'entité '%s' est inconnue";

KT_DEFINIR_CLASSE(EEntiteSgml, Exception)
KT_DEFINIR_CLASSE(TEntiteSgml, TObjetInterfacable, IEntiteSgml)
KT_DEFINIR_CLASSE(TEntitesSgml, TObject)
KT_DEFINIR_CLASSE(TEntitesXml, TEntitesSgml)

namespace {

// The number of "#..." entity names: unsigned, leading blanks skipped, hexadecimal after
// "x", "X", "$" or "0x"; false on anything else or from 2^32 on.
bool LireNumeroEntite(std::u16string_view ATexte, uint32_t& ACode) {
    size_t i = 0;
    const size_t n = ATexte.size();
    while (i < n && ATexte[i] == u' ')
        ++i;
    uint64_t base = 10;
    if (i < n && (ATexte[i] == u'x' || ATexte[i] == u'X' || ATexte[i] == u'$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && ATexte[i] == u'0' && (ATexte[i + 1] == u'x' || ATexte[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return false;
    uint64_t valeur = 0;
    for (; i < n; ++i) {
        const Char c = ATexte[i];
        uint64_t chiffre;
        if (c >= u'0' && c <= u'9')
            chiffre = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            chiffre = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            chiffre = c - u'A' + 10;
        else
            return false;
        valeur = valeur * base + chiffre;
        // Checked at every digit, so the value never overflows.
        if (valeur > 0xFFFFFFFFu) return false;
    }
    ACode = static_cast<uint32_t>(valeur);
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
