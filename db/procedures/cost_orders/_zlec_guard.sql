CREATE OR REPLACE PROCEDURE _zlec_guard(IN p_action VARCHAR(10), IN p_guid VARCHAR(38), IN p_rodzaj INT,
                                        INOUT p_nr VARCHAR(50), IN p_old_nr VARCHAR(50), IN p_rodzaj_kosztu INT,
                                        INOUT p_kontrakt VARCHAR(38), INOUT p_case VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The rules of a cost order or contract (zlec) being written, for its
  -- triggers ('INSERT', 'UPDATE', 'DELETE'):
  --  - a program account's session needs level 2 ("Wprowadzanie") of
  --    "slow_zlecenie|poziom" to enter one, 4 to change one, 5 to delete
  --    one (an administrator always passes);
  --  - an empty number of a cost order is the next one of its kind's (101)
  --    series (its counter the series' taken numbers, held by the kind's
  --    row to the commit), made of the kind's mask by the server, passing
  --    over numbers another order of zlec carries;
  --  - a number another cost order or contract carries is refused
  --    ("Zdublowany numer zlecenia: ") unless the session's person is an
  --    administrator;
  --  - of cost kind 2 an empty contract takes the case and an empty case
  --    the contract.
  -- Internal: called by the zlec triggers only (not granted).
BEGIN
  DECLARE v_admin TINYINT DEFAULT 0;
  DECLARE v_need INT DEFAULT 2;
  DECLARE v_nr, v_tries, v_year INT DEFAULT 0;
  DECLARE v_template VARCHAR(200);
  DECLARE v_mask VARCHAR(100);
  DECLARE v_msg VARCHAR(128);
  IF _sys_program_account() THEN
    SET v_admin = EXISTS (SELECT 1 FROM @AUTH@._user_accounts
                           WHERE osobaGUID = IFNULL(_sys_session_person(), '') AND Administrator = 1);
    SET v_need = CASE p_action WHEN 'DELETE' THEN 5 WHEN 'UPDATE' THEN 4 ELSE 2 END;
    IF NOT v_admin AND _sys_right_level('slow_zlecenie|poziom') < v_need THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Brak uprawnienia do zmiany zleceń kosztowych ("slow_zlecenie|poziom").';
    END IF;
  ELSE
    SET v_admin = 1;
  END IF;
  IF p_action <> 'DELETE' THEN
    SET p_nr = TRIM(IFNULL(p_nr, ''));
    IF p_nr = '' AND IFNULL(p_rodzaj, 0) <> 1 THEN
      -- The series is held by the kind's own row to the caller's commit;
      -- each number taken is kept in the series' taken numbers, so none is
      -- given twice, also after a deletion.
      SELECT mask INTO v_mask FROM @AUTH@.operdoc WHERE rodzaj = 101 FOR UPDATE;
      SET v_mask = IFNULL(NULLIF(v_mask, ''), 'ZL/%NNNNNN/%YYYY');
      SET v_year = IF(LOCATE(BINARY '%Y', v_mask) > 0, YEAR(CURDATE()), 0);
      SET v_template = _numdok_template(v_mask, CURDATE(), 0, '', '', '', 0, '', '');
      SELECT IFNULL(MAX(Nr), 0) INTO v_nr FROM @AUTH@.numdok_taken
       WHERE Tabela = 'numdok' AND Rodzaj = 101 AND Magazyn = 1 AND Rok = v_year;
      REPEAT
        SET v_nr = v_nr + 1, v_tries = v_tries + 1;
        SET p_nr = LEFT(_numdok_fill(v_template, v_nr), 50);
      UNTIL v_tries >= 100000 OR NOT EXISTS (SELECT 1 FROM @AUTH@.zlec z WHERE z.nr_zlecenia = p_nr AND z.GUID <> p_guid)
      END REPEAT;
      INSERT INTO @AUTH@.numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr) VALUES ('numdok', 101, 1, v_year, v_nr);
    END IF;
    IF NOT v_admin AND p_nr <> '' AND NOT (p_nr <=> p_old_nr)
       AND EXISTS (SELECT 1 FROM @AUTH@.zlec z WHERE z.nr_zlecenia = p_nr AND z.GUID <> p_guid) THEN
      SET v_msg = LEFT(CONCAT('Zdublowany numer zlecenia: ', p_nr), 128);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF p_rodzaj_kosztu = 2 THEN
      IF IFNULL(p_kontrakt, '') = '' AND IFNULL(p_case, '') <> '' THEN
        SET p_kontrakt = p_case;
      ELSEIF IFNULL(p_case, '') = '' AND IFNULL(p_kontrakt, '') <> '' THEN
        SET p_case = p_kontrakt;
      END IF;
    END IF;
  END IF;
END
