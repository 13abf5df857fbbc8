#ifndef MIVOM_RESOURCECATALOGUE_H
#define MIVOM_RESOURCECATALOGUE_H

#include <set>
#include <string>

class TiXmlElement;

namespace mivom
{
    class DataManager;

    /// Reads resource catalogue files ("resources.cfg") into the data manager's resource
    /// groups. A catalogue lists, by group, single images, animations, fonts, sounds and music
    /// and whole directories of them, and may include further catalogues:
    ///
    ///     <resources basePath="../data/" groupName="Menu">
    ///         <graphic basePath="gfx/">
    ///             <images basePath="ui/" groupName="Icons">
    ///                 <path dir="icons/" ext="png"/>
    ///                 <image dir="menu/bg.png" name="background" groupName="Boss"/>
    ///             </images>
    ///             <animations><anim dir="anims/boss/"/></animations>
    ///             <fonts><font dir="fonts/a.ttf" name="title"/></fonts>
    ///         </graphic>
    ///         <audio basePath="sfx/">
    ///             <sounds><path dir="shots/"/><sound dir="boom.wav" name="boom"/></sounds>
    ///             <musics><music dir="theme.ogg" name="theme"/></musics>
    ///         </audio>
    ///         <resourceFile path="more.cfg"/>
    ///     </resources>
    ///
    /// An entry's path is the plain concatenation of the base paths and its "dir"; its group
    /// is the nearest "groupName" (the "audio" element's is not read), else "General". Reading
    /// records entries only; an animation directory holding "infoAnim" is loaded at once.
    /// A catalogue included again while one read is going on (by itself, directly or through
    /// others, or twice) is read once.
    class ResourceCatalogue
    {
    public:
        explicit ResourceCatalogue(DataManager& data);

        /// Reads the file and the files it includes; false when the file itself could not be
        /// loaded or its reading failed.
        bool read(const std::string& path);

    private:
        /// One file, with its own default group and base path.
        bool readFile(const std::string& path);
        void readEntries(TiXmlElement* root);
        void readGraphic(TiXmlElement* graphic, const std::string& rootBase, const std::string& rootGroup);
        void readAudio(TiXmlElement* audio, const std::string& rootBase, const std::string& rootGroup);

        DataManager& data;

        /// The files read (or being read) by this catalogue, by their canonical path.
        std::set<std::string> readFiles;
    };
}

#endif
