#pragma once
// The person and the rights group the goods tests log on as.

#include <QString>

inline const QString Me = QStringLiteral("{P-ME}");
inline const QString Sales = QStringLiteral("{G-SALES}");
