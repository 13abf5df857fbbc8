#include "Resources/DataManager.h"

#include <tinyxml.h>

namespace mivom
{
    DataManager* DataManager::instance = nullptr;

    DataManager* DataManager::getInstance()
    {
        if (!instance)
            instance = new DataManager();
        return instance;
    }

    void DataManager::kill()
    {
        delete instance;
        instance = nullptr;
    }

    bool DataManager::loadResourceFile(const std::string& path)
    {
        TiXmlDocument document(path.c_str());
        return document.LoadFile();
    }
}
