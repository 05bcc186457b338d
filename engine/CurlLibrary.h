#pragma once
// libcurl, opened on the first web request rather than linked. Linked, it and the two dozen libraries it
// needs (TLS, Kerberos, LDAP, SSH...) are mapped and relocated before main, on every start, while most
// runs of the game never make a request. Only the entry points the web client calls are looked up.
#include <curl/curl.h>

#include <string>

namespace engine {

class CurlLibrary {
public:
    // The library, opened and initialised at the first call; null when it cannot be opened or lacks an
    // entry point, with the reason in `LoadError()`. The answer is kept for the rest of the process.
    static const CurlLibrary* Get();
    static const std::string& LoadError();

    // Opens the first of `names` that loads and has every entry point; null otherwise, with `why` set.
    // Get() uses the platform's names; tests try names that do not exist.
    static const CurlLibrary* Open(const char* const* names, int count, std::string& why);

    CURLcode (*global_init)(long flags) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    curl_header* (*easy_nextheader)(CURL*, unsigned int origin, int request, curl_header* prev) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int* queued) = nullptr;
    const char* (*multi_strerror)(CURLMcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLU* (*url)() = nullptr;
    void (*url_cleanup)(CURLU*) = nullptr;
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int flags) = nullptr;
    CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int flags) = nullptr;
    const char* (*url_strerror)(CURLUcode) = nullptr;
    void (*free)(void*) = nullptr;
    curl_version_info_data* (*version_info)(CURLversion) = nullptr;

private:
    void* handle_ = nullptr;
};

} // namespace engine
