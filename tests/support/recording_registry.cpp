/*
 * Logs each call in `calls` before acting on it, so failed calls appear too and the entries keep
 * call order. Handles, output values and result codes come from the inner registry, except where
 * an enumeration is told to fail. The log has no lock, so calls must not overlap between threads.
 */
#include "support/recording_registry.h"

namespace kelvane::test {

long RecordingRegistry::openKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) {
    // Parent and access are not logged, so the same subpath opened under two parents leaves equal
    // entries.
    calls.push_back("openKey " + subPath);
    return _inner->openKey(parent, subPath, access, out);
}

long RecordingRegistry::closeKey(Handle key) {
    calls.push_back("closeKey");
    return _inner->closeKey(key);
}

long RecordingRegistry::queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                                   std::uint32_t* size) {
    calls.push_back("queryValue " + name);
    return _inner->queryValue(key, name, type, data, size);
}

long RecordingRegistry::enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) {
    calls.push_back("enumKey " + std::to_string(index));
    // After failEnumerationAt(2, rc), indices 0 and 1 reach the inner registry, while 2 and above
    // return rc with `name` and `lastWrite` untouched.
    if (index >= _failIndex) return _failCode;
    return _inner->enumKey(key, index, name, lastWrite);
}

long RecordingRegistry::queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values,
                                     std::uint64_t* lastWrite) {
    // The failure index does not apply here, so the counts reported can exceed what the
    // enumerations deliver.
    calls.push_back("queryInfoKey");
    return _inner->queryInfoKey(key, subKeys, values, lastWrite);
}

long RecordingRegistry::enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) {
    calls.push_back("enumValue " + std::to_string(index));
    // Shares its index and code with enumKey, so one failEnumerationAt() call affects both subkeys
    // and values.
    if (index >= _failIndex) return _failCode;
    return _inner->enumValue(key, index, name, type);
}

long RecordingRegistry::deleteTree(Handle key, const std::string& name) {
    calls.push_back("deleteTree " + name);
    return _inner->deleteTree(key, name);
}

long RecordingRegistry::deleteValue(Handle key, const std::string& name) {
    calls.push_back("deleteValue " + name);
    return _inner->deleteValue(key, name);
}

long RecordingRegistry::createKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) {
    calls.push_back("createKey " + subPath);
    return _inner->createKey(parent, subPath, access, out);
}

long RecordingRegistry::setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                                 std::uint32_t size) {
    // Type and data are not logged; a test that cares about them has to read the value back.
    calls.push_back("setValue " + name);
    return _inner->setValue(key, name, type, data, size);
}

}  // namespace kelvane::test
