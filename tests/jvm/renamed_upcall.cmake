# A release build shrunk without the keep rules loses the methods the library calls by name. Here
# the message class is compiled with its upcall renamed, as a shrinker would leave it: loading the
# library says so in one line, and the game still plays.
# Inputs: JAVAC, JAVA (words separated by spaces), SOURCE_DIR, LIBRARY_DIR, ASSETS (the asset folders), WORK.
# The keep rules name every upcall the library looks up and keep the natives it registers.
file(READ ${SOURCE_DIR}/android/proguard-rules.pro rules)
foreach(kept "class com.larkwoodplay.bobbinfair.AndroidNDKHelper" "RecieveCppMessage(java.lang.String)"
             "class com.larkwoodplay.bobbinfair.GameLibrary" "openUrl(java.lang.String)"
             "GameLibrary$AssetReader" "GameLibrary$AssetFile")
  string(FIND "${rules}" "${kept}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "android/proguard-rules.pro does not keep ${kept}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(package ${WORK}/src/com/larkwoodplay/bobbinfair)
file(MAKE_DIRECTORY ${package} ${WORK}/classes ${WORK}/data)
file(READ ${SOURCE_DIR}/android/com/larkwoodplay/bobbinfair/AndroidNDKHelper.java helper)
string(REPLACE "public static void RecieveCppMessage(" "public static void a(" renamed "${helper}")
if(renamed STREQUAL helper)
  message(FATAL_ERROR "the upcall RecieveCppMessage is not in AndroidNDKHelper.java any more")
endif()
file(WRITE ${package}/AndroidNDKHelper.java "${renamed}")
file(WRITE ${WORK}/src/Shrunk.java [=[
import com.larkwoodplay.bobbinfair.GameLibrary;

public final class Shrunk {
    public static void main(String[] args) {
        GameLibrary game = GameLibrary.create(args[0], java.util.Arrays.copyOfRange(args, 1, args.length), 64, 96);
        game.start();   // asks the host for a banner: the upcall it would use is gone
        for (int i = 0; i < 30; i++) game.frame(i * 33_333_334L, null, 0);
        game.close();
        System.out.println("played");
    }
}
]=])
execute_process(COMMAND ${JAVAC} -d ${WORK}/classes ${package}/AndroidNDKHelper.java
                        ${SOURCE_DIR}/android/com/larkwoodplay/bobbinfair/GameLibrary.java ${WORK}/src/Shrunk.java
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the shrunk classes do not compile")
endif()
separate_arguments(java UNIX_COMMAND "${JAVA}")
execute_process(COMMAND ${java} -cp ${WORK}/classes -Djava.library.path=${LIBRARY_DIR} Shrunk ${WORK}/data ${ASSETS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "played\n")
  message(FATAL_ERROR "the game did not play with the upcall renamed (status ${status}): ${out}${err}")
endif()
if(NOT err MATCHES "^[^\n]*AndroidNDKHelper has no static void RecieveCppMessage[^\n]*\n$")
  message(FATAL_ERROR "expected one line naming the missing RecieveCppMessage, got:\n${err}")
endif()
