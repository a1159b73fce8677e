#pragma once

#include <QString>

namespace store::services {

// The maker's addresses and the key text, kept per workstation in "servicos.ini" of the
// working folder, section [servicos]. A key missing from the file takes its default; a key
// present but empty switches that service off.
struct ServiceSettings {
    QString site;        // holds the service directory, "/servicos.xml"
    QString upload;      // the upload host
    QString webservice;  // the web service's host when the directory gives none
    QString textochave;  // the five letters of the access key
    quint16 portaRelay = 12003;

    static ServiceSettings padrao();
    static ServiceSettings read(const QString& workingFolder);
};

QString servicesFile(const QString& workingFolder);

// Writes a settings file that switches every service of the maker off and names the relay's
// port: for a new store, until its services are configured, and for tests, which must not
// send anything out.
bool servicesOff(const QString& workingFolder);

}  // namespace store::services
