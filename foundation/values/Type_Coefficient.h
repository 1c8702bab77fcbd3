#pragma once
// Coefficients of grades: plain doubles.

using TypeCoefficient = double;
