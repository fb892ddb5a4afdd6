// pq_library.h - libpq, loaded the first time a session opens.
//
// libpq brings TLS, Kerberos and LDAP libraries with it, and mapping them all at start-up costs
// every run of the designer and the command line a noticeable part of its start, although most
// runs never speak to a server. So the library is not linked: its functions are looked up here,
// once, when the first session opens. The header's types and constants are used as they are.
#pragma once

#include <libpq-fe.h>

#include <string>

// Every libpq function the PostgreSQL backend calls.
#define KESTRION_PQ_FUNCTIONS(X)                                                                       \
  X(PQbackendPID) X(PQclear) X(PQcmdTuples) X(PQconnectdbParams) X(PQerrorMessage) X(PQescapeIdentifier) \
  X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQfinish) X(PQfreemem) X(PQgetisnull) X(PQgetlength)   \
  X(PQgetvalue) X(PQnfields) X(PQntuples) X(PQprepare) X(PQresultErrorField) X(PQresultErrorMessage)    \
  X(PQresultStatus) X(PQsetNoticeProcessor) X(PQstatus) X(PQtransactionStatus) X(PQsendQuery)           \
  X(PQsendQueryParams) X(PQsendPrepare) X(PQsendQueryPrepared) X(PQconsumeInput) X(PQisBusy)            \
  X(PQgetResult) X(PQsocket)

// The functions, under their own names.
struct PqLibrary {
#define KESTRION_PQ_MEMBER(name) decltype(&::name) name = nullptr;
  KESTRION_PQ_FUNCTIONS(KESTRION_PQ_MEMBER)
#undef KESTRION_PQ_MEMBER
};

// The library, loaded on the first call; nullptr when it cannot be loaded or lacks a function, with
// `problem` saying which and why. Later calls answer the same without trying again.
[[nodiscard]] const PqLibrary* PqLoad(std::string& problem);

// The loaded library. Only for code that runs after PqLoad succeeded: a connection or a result
// exists only then.
[[nodiscard]] const PqLibrary& Pq();
