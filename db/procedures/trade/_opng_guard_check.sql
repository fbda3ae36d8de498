CREATE OR REPLACE PROCEDURE _opng_guard_check(IN p_posted INT, IN p_rodzaj INT, IN p_datawystaw DATE,
                                              IN p_datasprzed DATE, IN p_datawplywu DATE, IN p_kierunek INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- Refuses (SQLSTATE 45000 with the user's text) a change of what a
  -- document holds (its kind, numbers, dates, parties, warehouses, amounts,
  -- positions, deletion) made by an account of the program's role when
  -- the document is
  --  - of a closed period (_opng_guard_closed) and the session's person has
  --    no level above 0 of "opng|EditPoCzasie";
  --  - posted (p_posted) unless the document settings' "MozliwoscEdycji
  --    DokZadekretowanego" is on and the person has a level above 0 of
  --    "Mozliwosc_edycji_po_zadekr".
  -- Other accounts (the owners', _sys_program_account() false) pass.
  -- Internal: called by the triggers of opng and oppo (not granted).
BEGIN
  DECLARE v_closing DATE;
  DECLARE v_allowed INT DEFAULT 0;
  DECLARE v_text VARCHAR(300);
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF _sys_program_account() THEN
    SET v_closing = _opng_guard_closed(p_rodzaj, p_datawystaw, p_datasprzed, p_datawplywu, p_kierunek);
    IF v_closing IS NOT NULL AND _sys_right_level('opng|EditPoCzasie') <= 0 THEN
      SET v_text = CONCAT('Dokument z zamkniętego okresu (data graniczna ', DATE_FORMAT(v_closing, '%Y-%m-%d'),
                          '): zmian nie zapisano.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
    IF IFNULL(p_posted, 0) <> 0 THEN
      SELECT IFNULL(ValueB, 0) <> 0 INTO v_allowed FROM @AUTH@.IReg
       WHERE IdPath = 'Kelt\\SYSTEM\\SORVAN\\OPNGINFOPATH' AND IdKey = 'MozliwoscEdycjiDokZadekretowanego'
         AND Rok IN (0, YEAR(IFNULL(p_datawystaw, CURDATE())))
       ORDER BY Rok DESC LIMIT 1;
      IF NOT v_allowed OR _sys_right_level('Mozliwosc_edycji_po_zadekr') <= 0 THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Dokument ten został już zadekretowany i nie może być modyfikowany.';
      END IF;
    END IF;
  END IF;
END
