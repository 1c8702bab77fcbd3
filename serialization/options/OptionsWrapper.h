#pragma once
// Option sets: a plain record whose fields carry DeclOption, named by DeclNomOptions on its
// type, bound to a tree of current values and a tree of defaults, saved as an XML file
// named after the set, exchanged as XML elements and edited option by option.
//
//   struct TypeOptionsDemo { Boolean debug; };
//   KT_INFOS_RECORD(TypeOptionsDemo, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Demo")),
//                   KT_CHAMP(debug, KT_ATTRIBUT(DeclOption, u"active le mode de debug")))
//
//   class TOptionsWrapperDemo : public TOptionsWrapperRTTI<TypeOptionsDemo> {
//       KT_CLASSE(TOptionsWrapperDemo, TOptionsWrapperRTTI<TypeOptionsDemo>)
//   public:
//       TOptionsWrapperDemo() { Initialiser(&OptionsDemo, COptionsDemoDefaut); }
//   };
//   // in its module's initialisation:
//   OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperDemo::ClassInfo());

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "serialization/options/I_OptionSaisiesDiverses.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <cstdint>
#include <memory>
#include <vector>

class INoeudXml;

extern const TChaineRessource RS_QuestionLectureOptions_S;   // asked before reading a file
extern const TChaineRessource RS_TitreModificationOption_SS; // "Modification de %s (%s)"
extern const TChaineRessource RS_EchecEcritureOptions_SS;    // a save that failed
extern const TChaineRessource RS_ServiceSaisieAbsent;        // editing without an editing service

// Raised by EcrireFichier: the file could not be written (the old one is intact).
class EEcritureOptions : public Exception {
    KT_EXCEPTION(EEcritureOptions, Exception)
};

class TOptionsWrapper : public TObject {
    KT_CLASSE(TOptionsWrapper, TObject)
public:
    // The direction of a bind.
    enum TypeSensLier : int32_t {
        slCapturer = 0,  // record and defaults into the trees
        slAppliquer = 1, // current tree into the record
    };

    // What the editor needs to know of an option beyond its value.
    class TAutreInfo : public TObject {
        KT_CLASSE(TAutreInfo, TObject)
    public:
        String Description;
        String StrDuType;              // the enumeration's name, for one or a set of one
        std::vector<String> ListeEnum; // its value names from the lowest ordinal
        int32_t MinEnum = 0;
    };

    TOptionsWrapper();
    ~TOptionsWrapper() override;
    TOptionsWrapper(const TOptionsWrapper&) = delete;
    TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

    virtual void Lier(TypeSensLier ASens) = 0;

    const String& Nom() const { return FNom; }
    void SetNom(const String& ANom) { FNom = ANom; }
    TProprietes* Proprietes() const { return FProprietes; }
    TProprietes* ProprietesDefaut() const { return FProprietesDefaut; }
    // The editing service (counted); the editor sets itself here.
    const Ref<IOptionSaisiesDiverses>& ServiceSaisie() const { return FServiceSaisie; }
    void SetServiceSaisie(const Ref<IOptionSaisiesDiverses>& AService) {
        FServiceSaisie = AService;
    }

    void Vider();
    void CapturerOptions();
    void AppliquerProprietes();

    // The folder of the application's internal files, then the set's name and ".xml".
    String NomFichier() const;
    // True when the file existed, was read and applied. A file that does not parse or does
    // not fit the record is moved aside under a new name (the event journal says so) and the
    // record is left as it was; a file that cannot be read raises EFOpenError naming it.
    bool LireFichier(const String& ANomFichier = String());
    // Writes the current tree, atomically, with DroitsFichier(); its folder is made shared with
    // the suite's group. EEcritureOptions when that fails.
    void EcrireFichier();
    // The rights of the set's file: plateforme::kDroitsFichierConserves when no option is a
    // secret; when one is, 0600, or 0640 when one of the secrets is read by the suite's group
    // (the widest readers declared win: they all share the file).
    uint32_t DroitsFichier() const;
    void SupprimerFichier();
    void EcrireNoeud(const Ref<INoeudXml>& ANoeud);
    void LireNoeud(const Ref<INoeudXml>& ANoeud);

    // Per-type binds of one option: capture puts the field's and the default's value in the
    // trees and records the option's information; apply stores the current value, when the
    // path is there, into the field (the kind checked).
    void LierOption(const String& APath, int32_t* AChamp, const int32_t* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOptionEnum(const String& APath, void* AChamp, const void* ADefaut,
                        const String& ADescription, TypeSensLier ASens, PTypeInfo AType);
    void LierOption(const String& APath, uint32_t* AChamp, const uint32_t* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOption(const String& APath, int64_t* AChamp, const int64_t* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOption(const String& APath, double* AChamp, const double* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOption(const String& APath, TDateTime* AChamp, const TDateTime* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOption(const String& APath, String* AChamp, const String* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    void LierOption(const String& APath, Boolean* AChamp, const Boolean* ADefaut,
                    const String& ADescription, TypeSensLier ASens);
    // A set of an enumeration (its type gives the names) or a plain one (AType null).
    void LierOptionSet(const String& APath, void* AChamp, const void* ADefaut,
                       const String& ADescription, TypeSensLier ASens, int32_t ATaille,
                       PTypeInfo AType = nullptr);
    void AjouterGroupe(const String& APath);

    // The editor's view: the leaves of the current tree in its order (sorted names at each
    // level), counted from 0.
    int32_t NbOptions() const;
    void GetOption(int32_t AIndice, String& APath, TProprietes::TypeValeurProp& AValeur) const;
    String GetNomOption(int32_t AIndice) const;
    String GetDescriptionOption(int32_t AIndice) const;
    String GetTypeOption(int32_t AIndice) const;
    String GetValeurOption(int32_t AIndice) const;
    bool EstValeurParDefaut(int32_t AIndice) const;
    bool RemettreValeurParDefaut(int32_t AIndice);
    bool ModifierOption(int32_t AIndice, TObject* AProprietaire);

    // The information recorded for a path; null when none.
    const TAutreInfo* InfoOption(const String& APath) const;

protected:
    // Applies the current tree; on a tree error the record gets back the values it had.
    virtual void AppliquerOuRetablir() { AppliquerProprietes(); }
    // An option of the set holds a secret for these readers.
    void DeclarerSecret(TypeLecteursSecret ALecteurs);
    void OublierSecrets() { FSecret = false; }

    String FNom;
    TProprietes* FProprietes;
    TProprietes* FProprietesDefaut;

private:
    struct TInfoNommee {
        String Path;
        std::unique_ptr<TAutreInfo> Info;
    };

    TAutreInfo* AjouterInfo(const String& APath, const String& ADescription);
    template <class V>
    void LierValeur(const String& APath, V* AChamp, const V* ADefaut, const String& ADescription,
                    TypeSensLier ASens);
    // False when the path is not in the current tree; raises on another kind.
    bool ValeurAAppliquer(const String& APath, TProprietes::TypeTypeProp AType,
                          TProprietes::TypeValeurProp& AValeur) const;
    // Moves the file aside and notes in the event journal why and where.
    bool MettreDeCote(const String& ANomFichier, const String& ARaison) const;

    std::vector<TInfoNommee> FInfos; // in the order the options were bound
    Ref<IOptionSaisiesDiverses> FServiceSaisie;
    bool FSecret = false;
    TypeLecteursSecret FLecteursSecret = lsProprietaire; // the widest, when FSecret
};

// The binding of an option record type T described with KT_INFOS_RECORD.
class TOptionsWrapperRTTIBase : public TOptionsWrapper {
    KT_CLASSE(TOptionsWrapperRTTIBase, TOptionsWrapper)
public:
    struct TypeInfoOpt {
        String Path;
        String Description;
        int32_t Offset;
        int32_t Taille;
        PTypeInfo Type;
    };

    void Lier(TypeSensLier ASens) override;

    const std::vector<TypeInfoOpt>& Options() const { return FOptions; }

protected:
    TOptionsWrapperRTTIBase() = default;

    // The name from the type's DeclNomOptions, then the declared options.
    void InitialiserBase(void* AEnregistrement, const void* ADefaut, PTypeInfo AType);
    void CollecterOptions(PTypeInfo AType, int32_t AOffsetBase, const String& APrefixe);
    void AjouterInfoOpt(const String& APath, const String& ADescription, int32_t AOffset,
                        int32_t ATaille, PTypeInfo AType);

    void* FEnregistrement = nullptr;  // bound, not owned
    const void* FDefautLie = nullptr; // the wrapper's own copy of the defaults

private:
    std::vector<TypeInfoOpt> FOptions;
};

template <class T>
class TOptionsWrapperRTTI : public TOptionsWrapperRTTIBase {
public:
    void Initialiser(T* AEnregistrement, const T& ADefaut) {
        FDefaut = std::make_unique<T>(ADefaut);
        InitialiserBase(AEnregistrement, FDefaut.get(), TypeInfo<T>());
    }

    T* Enregistrement() const { return static_cast<T*>(FEnregistrement); }
    const T& Defaut() const { return *FDefaut; }

protected:
    void AppliquerOuRetablir() override {
        T* enregistrement = Enregistrement();
        if (enregistrement == nullptr) return AppliquerProprietes();
        T avant = *enregistrement;
        try {
            AppliquerProprietes();
        } catch (const EExceptionPropriete&) {
            *enregistrement = std::move(avant);
            throw;
        }
    }

private:
    std::unique_ptr<T> FDefaut;
};

namespace OptionsWrapper {

// Registered while the modules initialise; read once by ChargerOptionsAuDemarrage.
void EnregistrerClasseWrapper(TClass AClasse);
// The classes registered and not yet read, in order.
std::vector<TClass> ClassesEnregistrees();
// The module's start-up step, after those of the modules below it: for each registered
// class in order, an instance reads its file; the list is emptied.
void ChargerOptionsAuDemarrage();
// The module's finalisation: the classes not read are forgotten.
void Finaliser();

} // namespace OptionsWrapper
