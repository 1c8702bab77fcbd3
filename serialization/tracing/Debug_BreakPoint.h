#pragma once
// The development handler of false assertions: by the library options, an assertion goes
// to the standard handler, stops in an attached debugger, or asks the developer (stop,
// continue, or ignore that assertion for the rest of the run).

#include "foundation/tracing/Assertions.h"
#include "platform/rtl/Chaines.h"

#include <array>
#include <cstdint>
#include <functional>

// Captions of the buttons of a box, by their identifiers 1 (OK) to 11 (Continue); an
// empty one keeps the button's own caption.
struct TypeNomsBoutons {
    std::array<String, 11> Nom;

    void Clear();
    String& operator[](int32_t AIdentifiant) { return Nom.at(AIdentifiant - 1); }
    const String& operator[](int32_t AIdentifiant) const { return Nom.at(AIdentifiant - 1); }
};

// The standard message-box button identifiers.
constexpr int32_t IdBoutonOK = 1;
constexpr int32_t IdBoutonCancel = 2;
constexpr int32_t IdBoutonYes = 6;
constexpr int32_t IdBoutonNo = 7;

namespace Debug_BreakPoint {

// The debugger as the handler sees it; the tests stand in for one.
struct TDebogueur {
    std::function<bool()> EstAttache;
    std::function<void()> PointArret;
    std::function<void(const String&)> Sortie;
};

// Installs the debugger (empty members: the process's own: /proc TracerPid, a breakpoint
// instruction, the standard error); the former one is given back.
TDebogueur InstallerDebogueur(TDebogueur ADebogueur);

void InstallerGestionAssertions();
void RetirerGestionAssertions();
void GestionAssertion(const String& AMessage, const String& AFichier, int32_t ALigne,
                      void* AAdresse);
// 0 continue, 1 stop in the debugger, 2 ignore this assertion from now on.
int32_t DemanderArret(const String& ATitre, const String& ATexte, const String& AConfirmation);

// The captions the dialog being shown gives its buttons (all empty outside it), for the
// widget layer that draws it.
TypeNomsBoutons NomsBoutonsDialogue();
// The assertion dialogs open now (they nest when an assertion fails inside one).
int32_t NombreDialoguesOuverts();

// Unit shutdown: releases the ignored assertions.
void Finaliser();

} // namespace Debug_BreakPoint
