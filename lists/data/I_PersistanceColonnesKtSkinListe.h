#pragma once
// The store of a list's column layout that a screen may supply (no class of the console
// implements it): the list reads a layout from it and the grid writes its layout to it.
// Every operation takes the column's name first, except the list-wide ones; a read answers
// whether the store gave a value.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IPersistanceColonnes : public virtual IInterface {
    KT_INTERFACE(IPersistanceColonnes, "{A1593FB6-86B0-40C6-9D3B-8178F7CCF9CA}")
public:
    // --- reading ---
    virtual bool EstConnue(const String& ANom) = 0;
    // The width, brought to ADpi.
    virtual bool LireLargeur(const String& ANom, int32_t& ALargeur, int32_t ADpi) = 0;
    virtual bool LireLargeurMM(const String& ANom, int32_t& ALargeurMM) = 0;
    virtual bool LireAutorisee(const String& ANom, bool& AAutorisee) = 0;
    virtual bool LireEditable(const String& ANom, bool& AEditable) = 0;
    virtual bool LireRang(const String& ANom, int32_t& ARang) = 0;
    virtual bool LireVisible(const String& ANom, bool& AVisible) = 0;
    // The sort key (1 or 2), and its direction when one was stored.
    virtual bool LireTri(const String& ANom, int32_t& ANumeroTri, bool& AAvecSens,
                         int8_t& ASens) = 0;
    virtual bool LireRangMinDeplacement(int32_t& ARang) = 0;
    virtual bool LireNiveaux(int32_t& ANombre, int32_t& ACourant) = 0;

    // --- writing ---
    // The pixel density the widths that follow are given at.
    virtual void EcrireDpi(int32_t ADpi) = 0;
    virtual void EcrireRang(const String& ANom, int32_t ARang) = 0;
    virtual void EcrireLargeur(const String& ANom, int32_t ALargeur, int32_t ALargeurMM) = 0;
    virtual void EcrireVisible(const String& ANom, bool AVisible) = 0;
    virtual void EcrireAutorisee(const String& ANom, bool AAutorisee) = 0;
    virtual void EcrireEditable(const String& ANom, bool AEditable) = 0;
    // The sort key (-1 when the column is none), with its direction when AAvecSens.
    virtual void EcrireTri(const String& ANom, int32_t ANumeroTri, bool AAvecSens,
                           int8_t ASens) = 0;
    virtual void EcrireRangMinDeplacement(int32_t ARang) = 0;
    virtual void EcrireNiveaux(int32_t ANombre, int32_t ACourant) = 0;
};
