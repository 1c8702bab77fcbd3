#pragma once
// What every journal shares: a named series of text files in one folder, written line by
// line while its trace mode is on, with a header for new files, a limit on the total size
// of the folder's files, and the operations that list and delete them. Used from one
// thread at a time: no lock.

#include "foundation/declarations/I_CustomJournal.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/DeclarationsJson.h"
#include "platform/rtl/Format.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

class TCacheFormateurFichierTexte;

using TypeValeurJSON = plateforme::TJson;

// File orders of a journal.
constexpr uint8_t kOrdreFichiersParNom = 0;
constexpr uint8_t kOrdreFichiersParDate = 1;

class ICustomJournal : public virtual IInterface {
    KT_INTERFACE(ICustomJournal, "{8FB86B1A-D94E-4598-9E4F-1F4998BAE4AF}")
public:
    virtual void Tracer(const String& ATexte) = 0;
    // The journal takes the value and frees it, whether it writes it or not.
    virtual void TracerJSON(std::unique_ptr<TypeValeurJSON> AValeur) = 0;
    virtual void TracerFormat(std::u16string_view AFormat,
                              std::initializer_list<TVarRec> AArguments) = 0;
    virtual void Indenter() = 0;
    virtual void Desindenter() = 0;
    virtual bool GetModeTrace() = 0;
    virtual void SetModeTrace(bool AModeTrace) = 0;
    virtual void SetEntete(const String& AEntete) = 0;
};

class IAdministrationJournal : public virtual ICustomJournal {
    KT_INTERFACE(IAdministrationJournal, "{3D3B7DF5-EEE6-4505-8581-F4B51070238A}")
public:
    virtual String GetNom() = 0;
    virtual String GetTypeContenu() = 0;
    virtual std::vector<TypeInfosFichier> GetFichiers() = 0;
    virtual String GetNomFichier(const String& ANomBase) = 0;
    virtual String GetNomFichierCourant() = 0;
    virtual void SupprimerFichier(const String& ANomBase) = 0;
    virtual void SetTailleMax(uint32_t ATailleMaxMo) = 0;
    virtual int32_t GetParametre() = 0;
};

class TCustomJournal : public TObjetInterfacable, public virtual IAdministrationJournal {
    KT_CLASSE(TCustomJournal, TObjetInterfacable)
public:
    // AModeleFichier: a full path whose folder is the journal's and whose extension its
    // files' ("/.../Journaux/X/*.log"). ATailleMaxTotaleMo: 0 for no limit.
    TCustomJournal(const String& ANom, const String& AModeleFichier, uint8_t AOrdreFichiers,
                   bool AModeTrace, uint32_t ATailleMaxTotaleMo, int32_t AParametre);
    ~TCustomJournal() override;

    // --- ICustomJournal: the writing operations do nothing while the trace mode is off
    void Tracer(const String& ATexte) override;
    void TracerJSON(std::unique_ptr<TypeValeurJSON> AValeur) override;
    void TracerFormat(std::u16string_view AFormat,
                      std::initializer_list<TVarRec> AArguments) override;
    void Indenter() override;
    // Leaves an indentation under 2 unchanged.
    void Desindenter() override;
    bool GetModeTrace() override;
    void SetModeTrace(bool AModeTrace) override;
    void SetEntete(const String& AEntete) override;

    // --- IAdministrationJournal
    String GetNom() override;
    String GetTypeContenu() override = 0;
    // The template folder's files with the template's extension, in the journal's order.
    std::vector<TypeInfosFichier> GetFichiers() override;
    String GetNomFichier(const String& ANomBase) override;
    // Here the file template itself.
    String GetNomFichierCourant() override;
    // Closes the file first when it is the open one; errors are ignored.
    void SupprimerFichier(const String& ANomBase) override;
    void SetTailleMax(uint32_t ATailleMaxMo) override;
    int32_t GetParametre() override;

    int32_t GetIndentation() const { return FIndentation; }

protected:
    // Writes one line whatever the trace mode.
    virtual void TracerLigne(const String& ATexte) = 0;
    virtual void TracerLigneJSON(const TypeValeurJSON& AValeur);

    // Appends the line to the current file, purging old files before a new one starts.
    void EcrireLigne(const String& ALigne);
    // Deletes the oldest files beyond the size limit; errors are ignored.
    void PurgerFichiers();

    std::unique_ptr<TCacheFormateurFichierTexte> FCacheEcrivain;
    String FDernierNomFichier;
    String FNom;
    String FModeleFichier;
    bool FModeTrace;
    uint32_t FTailleMaxTotale; // MB
    int32_t FParametre;
    int32_t FIndentation = 0;
    uint8_t FOrdreFichiers;
    String FEntete;
};
