#pragma once
// Character entities of markup texts: one entity (code point, character, named and decimal
// forms) and the tables that find them by character or by name. Every table starts with the
// SGML entities quot, amp, lt and gt; the XML table adds apos.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <unordered_map>

extern const TChaineRessource RS_EntiteInconnue_S; // "L'entité '%s' est inconnue"

// The errors of entities and of the fragments built on them.
class EEntiteSgml : public Exception {
    KT_EXCEPTION(EEntiteSgml, Exception)
};

class IEntiteSgml : public virtual IInterface {
    KT_INTERFACE(IEntiteSgml, "{E1265D89-4288-477E-87DF-36A585748A28}")
public:
    virtual uint32_t GetCode() = 0;
    // One code unit up to U+FFFF (a surrogate code point gives its lone unit), a surrogate
    // pair up to U+10FFFF; a number beyond Unicode has no character and gives U+FFFD.
    virtual String GetCaractere() = 0;
    // "&name;", or the decimal form when the entity has no name.
    virtual String GetEntite() = 0;
    // "&#" + decimal code point + ";".
    virtual String GetEntiteNumerique() = 0;
};

// Immutable: every text is computed once by the constructor.
class TEntiteSgml : public TObjetInterfacable, public virtual IEntiteSgml {
    KT_CLASSE(TEntiteSgml, TObjetInterfacable)
public:
    // An empty name: an entity known by its number only.
    TEntiteSgml(uint32_t ACode, const String& ANom);

    uint32_t GetCode() override { return FCode; }
    String GetCaractere() override { return FCaractere; }
    String GetEntite() override { return FEntite; }
    String GetEntiteNumerique() override { return FEntiteNumerique; }

private:
    uint32_t FCode;
    String FCaractere;
    String FEntite;
    String FEntiteNumerique;
};

// An entity table: two dictionaries sharing the same entity objects. Names are exact
// (case-sensitive). Owned by its creator.
class TEntitesSgml : public TObject {
    KT_CLASSE(TEntitesSgml, TObject)
public:
    TEntitesSgml();

    // The table's entity; without one, a new unnamed entity (not stored). Never fails.
    Ref<IEntiteSgml> ChercherEntiteParCaractere(uint32_t ACode) const;
    // "#" followed by a number (leading blanks skipped; decimal, or hexadecimal after "x",
    // "X", "$" or "0x") below 2^32 is always found, through ChercherEntiteParCaractere; any
    // other name is looked up exactly. False and null when not found.
    bool TryChercherEntiteParNom(const String& ANom, Ref<IEntiteSgml>& AEntite) const;
    // EEntiteSgml RS_EntiteInconnue_S with the name when not found.
    Ref<IEntiteSgml> ChercherEntiteParNom(const String& ANom) const;

protected:
    // Into both dictionaries; a code point or a name already present raises EListError
    // "Doublons non autorisés" and leaves the table as it was.
    void AjouterEntite(uint32_t ACode, const String& ANom);

private:
    std::unordered_map<uint32_t, Ref<IEntiteSgml>> FDictParCaractere;
    std::unordered_map<String, Ref<IEntiteSgml>> FDictParNom;
};

class TEntitesXml : public TEntitesSgml {
    KT_CLASSE(TEntitesXml, TEntitesSgml)
public:
    TEntitesXml();
};

namespace EntiteSgml {

// The character text of a code point, as IEntiteSgml.GetCaractere gives it.
String CaractereDeCode(uint32_t ACode);
// True for a code point that UTF-16 can carry as a character: up to U+10FFFF, outside the
// surrogate range.
bool EstCaractereValide(uint32_t ACode);

} // namespace EntiteSgml
