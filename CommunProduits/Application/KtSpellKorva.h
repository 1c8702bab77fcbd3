#pragma once
// The one process-wide spell checker that the spell-checking edits talk to, its interface
// and the custom-dictionary object that holds a dictionary's language name.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class TObject;

// One misspelt range of a checked text.
struct TypeErreurOrthographe {
    int32_t Debut = 0;
    int32_t Longueur = 0;
};

// Told when the checker's activation state changes.
class IEcouteurActivationCorrecteur : public virtual IInterface {
    KT_INTERFACE(IEcouteurActivationCorrecteur, "{5B0A9E21-7C43-4D8E-9F61-2A7E3C4B1D05}")
public:
    virtual void SurActivation(bool AActif) = 0;
};

class IKorvaSpellChecker : public virtual IInterface {
    KT_INTERFACE(IKorvaSpellChecker, "{8E3D2C17-4B6A-4F09-A1C5-6D7E9B2F3A48}")
public:
    virtual void SetActif(bool AActif) = 0;
    virtual bool GetActif() = 0;
    virtual String GetNomDictionnaire() = 0;
    virtual void SetLangueDictionnaire(const String& ALangue) = 0;
    virtual String GetLangueDictionnaire() = 0;
    virtual bool EstDisponible() = 0;
    virtual bool ListeDictionnaires(std::vector<String>& ALangues) = 0;
    virtual void AjouterMot(const String& AMot) = 0;
    virtual bool Suggestions(const String& AMot, std::vector<String>& ASuggestions) = 0;
    virtual bool Verifier(const String& ATexte, std::vector<TypeErreurOrthographe>& AErreurs) = 0;
    virtual void IgnorerMots(const std::vector<String>& AMots) = 0;
    virtual void Recharger(bool AOublierIgnores) = 0;
    virtual void AttacherEcouteur(IEcouteurActivationCorrecteur* AEcouteur) = 0;
};

// The custom dictionary of a language; here it only holds the language's name.
class TFileDicObj {
public:
    const String& Langue() const { return FLangue; }
    void SetLangue(const String& ALangue) { FLangue = ALangue; }

private:
    String FLangue;
};

namespace TSpellKorva {

// Main thread only. Init replaces the checker in force; Oublier lets it go.
void Init(const Ref<IKorvaSpellChecker>& ACorrecteur);
void Oublier();
// Null before Init and after Oublier.
Ref<IKorvaSpellChecker> Correcteur();

} // namespace TSpellKorva
