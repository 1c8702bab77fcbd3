#pragma once
// While the structure inspector is on, the drawing code records the resource images, raw
// texts and icon-font characters it draws, for the debug views to list them.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <map>

class TStringList;

class TDebuggerListeImage : public TClasseNonInstanciable {
public:
    enum TDebugType : uint8_t { dtTessChar, dtPng, dtTextBrut };
    using TTableTraces = std::map<TDebugType, TypeEnsemble<String>>;

    static void TraceImgRessource(const String& ANom);
    static void TraceTexteBrut(const String& ATexte);
    static void TraceTessFontChar(const String& ACaracteres);
    static void Reset();

    // The table the debug views walk (null outside the unit's life).
    static const TTableTraces* Traces();
    // The icon-font glyph names with their codes (null outside the unit's life).
    static const TStringList* NomsIcones();
    // A traced icon-font character as the debug views label it: "#%.4x" and its glyph
    // name when the font has one.
    static String LibelleCaractere(Char ACaractere);
};

namespace TracePngEcran {
// The icon-font glyph table belongs to the toolkit, a layer above this one: the toolkit's
// module hands its builder in here (a new list owned by the caller). Set before or after
// Initialiser, the list is taken as soon as both have happened; null drops it.
using TFabriqueNomsIcones = TStringList* (*)();
void EnregistrerNomsIcones(TFabriqueNomsIcones AFabrique);
void Initialiser();
void Finaliser();
} // namespace TracePngEcran
