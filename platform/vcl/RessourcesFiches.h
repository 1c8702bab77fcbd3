#pragma once
// Form resources as typed functions: one per form or frame class, registered by class,
// which creates the children by name with their properties. Reading a root applies the
// resources of its class chain ancestor first, inside the loading state, then calls Loaded
// once on every component read.
//
//   void RessourceFicheMemo(TFicheMemo& AFiche) { ... }
//   KT_RESSOURCE_FICHE(TFicheMemo, RessourceFicheMemo)                  // in the .cpp

#include "platform/vcl/Composants.h"
#include "platform/vcl/Controles.h"

namespace plateforme {

using TFonctionRessourceFiche = void (*)(TComponent* ARacine, void* AFonction);

// Registers the resource of AClasse (a second registration replaces the first); true.
bool InscrireRessourceFiche(TClass AClasse, TFonctionRessourceFiche AAppel, void* AFonction);
bool RessourceFicheInscrite(TClass AClasse);

// The class library's InitInheritedComponent: applies the resources of the classes from
// ARacine's class up to ARacineAncetre (excluded), the farthest ancestor first; false when
// none of them has one. Loaded runs on the root, then on the components it came to own.
bool InitInheritedComponent(TComponent* ARacine, TClass ARacineAncetre);

// InitInheritedComponent, raising EResNotFound "Ressource %s non trouvée" with the class
// name when no class of the chain has a resource.
void LireRessourceFiche(TComponent* ARacine, TClass ARacineAncetre);

// A child of a form resource: owned by the form, named, on its parent, with its alignment.
template <class C>
C* EnfantFiche(TComponent& AFiche, TWinControl* AParent, const Char* ANom, TAlign AAlign) {
    auto* c = Creer<C>(&AFiche);
    c->SetName(ANom);
    c->SetParent(AParent);
    c->SetAlign(AAlign);
    return c;
}

// The same without alignment, at its design bounds (left, top, width, height).
template <class C>
C* EnfantFiche(TComponent& AFiche, TWinControl* AParent, const Char* ANom, int32_t AGauche,
               int32_t AHaut, int32_t ALargeur, int32_t AHauteur) {
    C* c = EnfantFiche<C>(AFiche, AParent, ANom, alNone);
    c->SetBounds(AGauche, AHaut, ALargeur, AHauteur);
    return c;
}

template <class C>
void AppelerRessourceFiche(TComponent* ARacine, void* AFonction) {
    reinterpret_cast<void (*)(C&)>(AFonction)(*static_cast<C*>(ARacine));
}

} // namespace plateforme

#define KT_RESSOURCE_FICHE(Classe, Fonction)                                                       \
    namespace {                                                                                    \
    [[maybe_unused]] const bool RessourceInscrite##Classe = plateforme::InscrireRessourceFiche(    \
        Classe::ClassInfo(), &plateforme::AppelerRessourceFiche<Classe>,                           \
        reinterpret_cast<void*>(static_cast<void (*)(Classe&)>(&Fonction)));                       \
    }
