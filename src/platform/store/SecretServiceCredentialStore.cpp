/*
 * Stores secrets in the desktop keyring through libsecret's blocking calls. A store object exists
 * only after open() has run probe() on a separate thread and received an empty reason in time.
 * Afterwards save, load and remove call libsecret on the caller's thread, and all three find an
 * entry by the same pair of attributes, scope and key.
 */
#include "platform/store/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <future>
#include <thread>

namespace kv {

namespace {

// Static storage keeps the returned pointer valid between calls. The attribute names must match
// those passed in the calls below, and the entry with a null name ends the list.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.korvalis.Credential",
        SECRET_SCHEMA_NONE,
        {
            {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &s;
}

// Takes ownership of the error, so the message is copied before the free; a null error gives
// "unknown error".
std::string takeMessage(GError* e) {
    std::string m = e && e->message ? e->message : "unknown error";
    if (e) g_error_free(e);
    return m;
}

// Empty when the keyring can take secrets without asking anyone; else why not.
std::string probe(GCancellable* cancel) {
    GError* e = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, cancel, &e);
    if (!service) return "no keyring service: " + takeMessage(e);
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel, &e);
    std::string why;
    // The lookup can return null without an error when no default collection is set, so e decides
    // whether there is a message to add.
    if (!collection) why = e ? "no default keyring: " + takeMessage(e) : "no default keyring";
    else if (secret_collection_get_locked(collection)) why = "the default keyring is locked";
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return why;
}

}  // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::open(const std::string& scope,
                                                                               std::chrono::milliseconds limit,
                                                                               std::string& error) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) {
        error = "no session bus";
        return nullptr;
    }
    // The probe runs on a thread of its own so a bus that never answers cannot hold up the start;
    // past the limit it is cancelled and left to finish by itself.
    GCancellable* cancel = g_cancellable_new();
    // The detached thread may outlive open(), so it shares ownership of the promise and can still
    // set an answer nobody awaits. Destroying a future obtained from a promise does not block.
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> result = answer->get_future();
    // The thread gets its own reference: after a timeout open() drops the count from 2 to 1, and
    // the thread frees the object when it finishes.
    g_object_ref(cancel);
    std::thread([answer, cancel] {
        answer->set_value(probe(cancel));
        g_object_unref(cancel);
    }).detach();
    std::string why;
    if (result.wait_for(limit) == std::future_status::ready) why = result.get();
    else {
        g_cancellable_cancel(cancel);
        why = "the keyring did not answer in time";
    }
    g_object_unref(cancel);
    if (!why.empty()) {
        error = why;
        return nullptr;
    }
    return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore(scope));
}

bool SecretServiceCredentialStore::save(const std::string& key, const std::string& secret) {
    GError* e = nullptr;
    std::string label = "Korvalis sign-in (" + key + ")";
    // The attributes identify the entry and the label is only for display, so saving the same key
    // again replaces the secret. The final null ends the variable argument list.
    gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                             nullptr, &e, "scope", scope_.c_str(), "key", key.c_str(), nullptr);
    if (e) g_error_free(e);
    return ok;
}

std::optional<std::string> SecretServiceCredentialStore::load(const std::string& key) const {
    GError* e = nullptr;
    gchar* secret =
        secret_password_lookup_sync(schema(), nullptr, &e, "scope", scope_.c_str(), "key", key.c_str(), nullptr);
    if (e) g_error_free(e);
    // A missing entry and a failed lookup both return null here, so callers see either as absent.
    if (!secret) return std::nullopt;
    std::string value = secret;
    secret_password_free(secret);
    return value;
}

void SecretServiceCredentialStore::remove(const std::string& key) {
    GError* e = nullptr;
    secret_password_clear_sync(schema(), nullptr, &e, "scope", scope_.c_str(), "key", key.c_str(), nullptr);
    if (e) g_error_free(e);
}

}  // namespace kv
