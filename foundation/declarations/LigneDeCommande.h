#pragma once
// The process's command line and the execution context.
//
// A switch is a parameter made of "-" or "/" followed by the exact switch word; its value
// is the next parameter. Parameters from a lone "--" onward are invisible here.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <optional>

extern const TChaineRessource RS_ContexteExecutionAbsent;

class TLigneDeCommande : public TClasseNonInstanciable {
public:
    // The parameters before the first "--"; all of them when there is none.
    static int32_t ParamCount();
    // Parameter AIndex (0: the program's path) when AIndex is at most ParamCount, else "".
    static String ParamStr(int32_t AIndex);
    // Whether parameter AIndex is "-" or "/" followed by aCommutateur (case-sensitive).
    static bool IemeParametreEst(int32_t AIndex, const String& aCommutateur);
    // Whether some parameter from 0 to ParamCount is the switch.
    static bool ParametrePresent(const String& aCommutateur);
    // The parameter after the first occurrence of the switch in aValeur; false when the
    // switch is absent (aValeur untouched) or when that value is itself an option
    // (aValeur then holds it).
    static bool ValeurParam(const String& aCommutateur, String& aValeur);
    // Not empty and beginning with "/" or "-".
    static bool ParametreEstUneOption(const String& AParam);

    // Forgets the counted parameters, for code that substitutes the platform's command
    // line (plateforme::RemplacerParametres) once they have been counted.
    static void OublierNombreParametres();
};

class IContexteExecution : public virtual IInterface {
    KT_INTERFACE(IContexteExecution, "{E6DCE300-4977-43EE-B67C-2FAC5A354AB8}")
public:
    virtual String GetIdentifiant() = 0;
    virtual String GetInformation() = 0;
    virtual void SetInformation(const String& AInformation) = 0;
    virtual bool GetIndicateur() = 0;
};

class TContexteExecution : public TObjetInterfacable, public virtual IContexteExecution {
    KT_CLASSE(TContexteExecution, TObjetInterfacable)
public:
    TContexteExecution(bool AIndicateur, const String& AIdentifiant);

    String GetIdentifiant() override;
    String GetInformation() override;
    void SetInformation(const String& AInformation) override;
    bool GetIndicateur() override;

private:
    bool FIndicateur;
    String FIdentifiant;
    String FInformation;
};

namespace LigneDeCommande {

// The context named by the explicit identifier, else by the switch's value, else (when
// asked) by the default identifier; none when an absence is accepted; otherwise raises
// Exception(RS_ContexteExecutionAbsent).
Ref<IContexteExecution> FabriquerContexteExecution(const String& aCommutateur, bool AIndicateur,
                                                   const std::optional<String>& AIdentifiant,
                                                   bool AvecIdentifiantParDefaut,
                                                   bool AccepterAbsence);

// The MD5 of the executable's upper-cased full path, as a GUID in registry form.
String IdentifiantContexteParDefaut();

} // namespace LigneDeCommande
