CREATE OR REPLACE FUNCTION _fr_zamowienie_widzi(p_guid VARCHAR(38))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The version of the order p_guid whose lines its printouts and exports
  -- read, when the session's person may see it: a logged session, at least
  -- the viewing level (1) on the key of the order's kind (_zmng_rodzaj_klucz)
  -- and, for an order of a user group, a member of the group (an
  -- administrator every one). Refuses otherwise, one text for an unknown
  -- order and a hidden one, so the answer tells nothing of other groups.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_rodzaj, v_wersja INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  SELECT z.rodzaj, z.wersja, z.ugrpGUID INTO v_rodzaj, v_wersja, v_ugrp
    FROM @AUTH@.zmng z WHERE z.GUID = p_guid LIMIT 1;
  IF v_none = 1 OR IFNULL(p_guid, '') = ''
     OR (IFNULL(v_ugrp, '') NOT IN ('', 'ALL') AND _opng_rejestr_widzi(v_person, v_ugrp) <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF _sys_logon_level(v_person, _zmng_rodzaj_klucz(v_rodzaj)) < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do przeglądania zamówień tego rodzaju.';
  END IF;
  RETURN v_wersja;
END
