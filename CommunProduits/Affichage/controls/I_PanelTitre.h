#pragma once
// The title bar's levels, and how other components add buttons to a title bar without knowing
// its class.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TKtBoutonTitre;

// The title level: its colours, font style, height and layout rules.
enum TypeTitre : uint8_t {
    TT_Principal,
    TT_Secondaire,
    TT_SecondaireSkin,
    TT_PiedDePage,
    TT_CommandesApplication
};

class IPanelTitre : public virtual IInterface {
    KT_INTERFACE(IPanelTitre, "{F23AD680-8A76-4999-8708-601F8CB33B5C}")
public:
    // A new button owned by and parented to the bar, inserted among the added buttons at
    // APosition (appended when negative or past the end); the caller sets its glyphs, hint and
    // click.
    virtual TKtBoutonTitre* AjouterBouton(int32_t APosition, const String& AIdentifiant) = 0;
    // Frees the first added button with that identifier (case-sensitive); none: nothing.
    virtual void SupprimerBouton(const String& AIdentifiant) = 0;
    // 1 plus the greatest group number of the added buttons, at least 1.
    virtual int32_t ProchainNumeroGroupe() = 0;
};
