#pragma once
// The names of the named pipes by which the console and the suite's local servers find each
// other: built from an application's identity, so that two products, kinds, distribution
// countries or versions never share a pipe.

#include "platform/rtl/Chaines.h"

struct TypeVersion;
class IInformationApplication;

// "\\.\pipe\KorvaTessaline\<ANom1>\<ANom2>\<ANom3>\<a>.<b>.<c>": the texts as they are, the
// version cut or padded with zeros to three numbers.
String NomTubeNomme(const String& ANom1, const String& ANom2, const String& ANom3,
                    const TypeVersion& AVersion);

// The common part of the running application's pipe names: its module, its kind, the
// two-letter code of its distribution country (every country has its own) and its version.
String NomTubeNommeApplication(IInformationApplication* AInformationApplication);

// A pipe of that common part: "%s\%s" with "Declaration" or "Diffusion".
String NomTubeNommeSuffixe(const String& ABase, const String& ASuffixe);
