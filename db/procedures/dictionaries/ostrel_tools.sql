CREATE OR REPLACE PROCEDURE ostrel_tools(p_action VARCHAR(50), p_param1 TEXT, p_param2 TEXT, p_param3 TEXT,
                                         p_param4 TEXT, p_param5 TEXT, p_param6 TEXT, p_param7 TEXT,
                                         p_param8 TEXT)
  READS SQL DATA SQL SECURITY INVOKER
  -- The groups and persons of document flow:
  --   'GET_GRUPY': the user groups (loginname, user_name, GUID);
  --   'GET_OSOBY_Z_GRUPY': the persons (not groups) sharing a group with the
  --   person whose GUID is p_param2 (GUID, nazwisko).
BEGIN
  IF p_action = 'GET_GRUPY' THEN
    SELECT o.idnuser AS loginname, LTRIM(CONCAT(o.Imie1, ' ', o.Nazwisko)) AS user_name, o.GUID
      FROM osoby o WHERE o.rodzaj = 0 AND o.deleted = 0 ORDER BY o.idnuser;
  ELSEIF p_action = 'GET_OSOBY_Z_GRUPY' THEN
    SELECT o.GUID, LTRIM(CONCAT(o.Imie1, ' ', o.Nazwisko)) AS nazwisko
      FROM osoby o
     WHERE o.rodzaj <> 0 AND o.deleted = 0
       AND o.GUID IN (SELECT m.osobaGUID FROM grupy_osob g JOIN grupy_osob m ON m.grupaGUID = g.grupaGUID
                       WHERE g.osobaGUID = p_param2)
     ORDER BY nazwisko;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ostrel_tools: nieznana akcja';
  END IF;
END
