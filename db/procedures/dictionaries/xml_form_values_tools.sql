CREATE OR REPLACE PROCEDURE xml_form_values_tools(p_action VARCHAR(30), p_model VARCHAR(60), p_parent VARCHAR(40),
                                                  p_ver_old VARCHAR(30), p_ver_new VARCHAR(30), p_param TEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The stored versions of user-defined sheets (xml_form_values):
  --   'CLONE_VER': every row of version p_ver_old of the sheet p_model of
  --   the owner p_parent copied, in one statement, as the rows of version
  --   p_ver_new; only for a connection with a logged program session; a
  --   source version without rows and a new version that exists already are
  --   refused (the unique key refuses a second station cloning into the
  --   same version meanwhile, and the statement then copies nothing);
  --   'SELECT_VALUES': the rows of version p_ver_old of the sheet of the
  --   owner, or of its greatest version when p_ver_old is empty (versions
  --   compared as numbers where they hold numbers: 10 above 9).
BEGIN
  DECLARE v_ver VARCHAR(30);
  IF p_action = 'CLONE_VER' THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    IF p_ver_new IS NULL OR p_ver_new = '' OR p_ver_new = p_ver_old THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano nowej wersji dokumentu.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM xml_form_values
                    WHERE Model = p_model AND Parent_GUID = p_parent AND Ver = p_ver_old) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej wersji dokumentu do skopiowania.';
    END IF;
    IF EXISTS (SELECT 1 FROM xml_form_values
                WHERE Model = p_model AND Parent_GUID = p_parent AND Ver = p_ver_new) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ta wersja dokumentu już istnieje.';
    END IF;
    INSERT INTO xml_form_values (Model, IsDef, Ver, Parent_GUID, Pak_FieldName, Pak_DataType, Pak_FieldType,
                                 ftInteger, ftFloat, ftDateTime, ftBlob, ftString)
      SELECT Model, IsDef, p_ver_new, Parent_GUID, Pak_FieldName, Pak_DataType, Pak_FieldType,
             ftInteger, ftFloat, ftDateTime, ftBlob, ftString
        FROM xml_form_values
       WHERE Model = p_model AND Parent_GUID = p_parent AND Ver = p_ver_old
       ORDER BY id;
  ELSEIF p_action = 'SELECT_VALUES' THEN
    SET v_ver = NULLIF(p_ver_old, '');
    IF v_ver IS NULL THEN
      SET v_ver = (SELECT Ver FROM xml_form_values
                    WHERE Model = p_model AND IsDef = 0 AND Parent_GUID = p_parent
                    ORDER BY NATURAL_SORT_KEY(Ver) DESC LIMIT 1);
    END IF;
    SELECT * FROM xml_form_values
     WHERE Model = p_model AND IsDef = 0 AND Parent_GUID = p_parent AND Ver = v_ver
     ORDER BY id;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'xml_form_values_tools: nieznana akcja';
  END IF;
END
