CREATE OR REPLACE FUNCTION kancelaria_osoby_obiegu(p_guid VARCHAR(38))
  RETURNS VARCHAR(250)
  READS SQL DATA SQL SECURITY DEFINER
  -- Who described (O:), approved (Z:) and accepted (A:) a registry-office
  -- document in the web workflow, from the activity log, for the list of
  -- the registry office. The program's role does not read the log itself;
  -- this tells only these names, and only of a document the session's
  -- person sees in the list: an administrator's every document, another
  -- person's those of his user groups. NULL for any other document.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_group VARCHAR(38);
  DECLARE v_names VARCHAR(4000);
  IF v_person IS NULL OR p_guid IS NULL OR p_guid = '' THEN
    RETURN NULL;
  END IF;
  SELECT MIN(ugrpGUID) INTO v_group FROM @AUTH@.opng WHERE GUID = p_guid;
  IF v_group IS NULL THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator <> 0)
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = v_group AND osobaGUID = v_person) THEN
    RETURN NULL;
  END IF;
  SELECT GROUP_CONCAT(DISTINCT IF(l.info LIKE '%Opisany%', CONCAT('O:', o.nazwisko, ' ', o.imiona),
                               IF(l.info LIKE '%Zatwierdzony%', CONCAT('Z:', o.nazwisko, ' ', o.imiona),
                                  IF(l.info LIKE '%Zaakceptowany%', CONCAT('A:', o.nazwisko, ' ', o.imiona), '')))
                      ORDER BY l.info)
    INTO v_names
    FROM @AUTH@.log_entries l JOIN @AUTH@.osoby o ON o.idnuser = l.useridn
   WHERE l.GUIDlink = p_guid AND l.ip LIKE 'WWW%'
     AND (l.info LIKE '%Opisany%' OR l.info LIKE '%Zaakceptowany%' OR l.info LIKE '%Zatwierdzony%');
  RETURN LEFT(v_names, 250);
END
