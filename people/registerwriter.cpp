#include "people/registerwriter.h"

#include "people/personlist.h"

RegisterWriter::~RegisterWriter() {
    wait();
}

void RegisterWriter::start(PersonList& list, QString path) {
    wait();
    result_ = {};
    thread_ = std::thread([this, &list, path = std::move(path)] { result_ = list.save(path); });
}

SaveResult RegisterWriter::wait() {
    if (thread_.joinable())
        thread_.join();
    return result_;
}
