CREATE OR REPLACE PROCEDURE _zm_plan_unserved(IN p_action VARCHAR(80), IN p_overdue VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The unserved and the overdue customers of the session's person: the
  -- customers standing on a district the person sees (a customer on two
  -- districts once, on the first by name), with the customer orders (27,
  -- not cancelled) the person sees, in this connection's
  -- t_zelto_kontrah_info:
  --   'planowanie.zamowien.maruderzy.createtemp': the table made anew.
  --     p_overdue '' : the customers with an order due before today that
  --     still has a line not realised (Last_TerminRealizacji its latest due
  --     date); '1': the customers whose planned next sale (zam_next_date of
  --     zelto_kontrah_info, or the latest due date plus zam_interval) is
  --     before today with no order due on or after it;
  --   'planowanie.zamowien.maruderzy.after.apply': the planned next sale
  --     dates that differ from the list's stored in zelto_kontrah_info, only
  --     for the customers the list may hold (an empty date clears it, a date
  --     outside 1900 to five years from today is left); refused in an open
  --     transaction;
  --   'planowanie.zamowien.maruderzy.clear': the table dropped.
  -- zam_prev_date is the latest due date, Ostatnia_transakcja the latest
  -- issue date of the customer's orders. Today is the server's day
  -- (_sys_now).
  -- Internal: called by zelto_zmng_wyjazdy.
BEGIN
  DECLARE v_today DATE DEFAULT DATE(_sys_now());
  IF p_action = 'planowanie.zamowien.maruderzy.clear' THEN
    DROP TEMPORARY TABLE IF EXISTS t_zelto_kontrah_info, _zmpl_unserved_k;
  ELSEIF p_action = 'planowanie.zamowien.maruderzy.createtemp' THEN
    IF IFNULL(p_overdue, '') NOT IN ('', '0', '1') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj listy klientów.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_zelto_kontrah_info, _zmpl_unserved_k;
    CREATE TEMPORARY TABLE t_zelto_kontrah_info (
      KontrGUID VARCHAR(38) NOT NULL PRIMARY KEY, zam_prev_date DATE NULL, zam_interval INT NOT NULL DEFAULT 0,
      zam_next_date DATE NULL, Symbol VARCHAR(38) NOT NULL DEFAULT '', Nazwa VARCHAR(250) NOT NULL DEFAULT '',
      Rewir_Nazwa VARCHAR(150) NOT NULL DEFAULT '', Last_TerminRealizacji DATE NULL,
      powod_niezrealizowania_str VARCHAR(120) NOT NULL DEFAULT '', Status VARCHAR(120) NOT NULL DEFAULT '',
      numer_na_trasie INT NOT NULL DEFAULT 0, AdresDostawy VARCHAR(255) NOT NULL DEFAULT '',
      Ostatnia_transakcja DATE NULL
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CALL _zm_plan_unserved_customers();
    INSERT INTO t_zelto_kontrah_info (KontrGUID, zam_prev_date, zam_interval, zam_next_date, Symbol, Nazwa,
                                      Rewir_Nazwa, Last_TerminRealizacji, powod_niezrealizowania_str, Status,
                                      numer_na_trasie, AdresDostawy, Ostatnia_transakcja)
      SELECT s.KontrGUID, s.prev, s.zinterval, s.znext, s.Symbol, s.Nazwa, s.Rewir_Nazwa, s.open_due,
             IF(s.open_due IS NULL, '', 'Pozycje niezrealizowane'),
             CASE WHEN s.open_due IS NOT NULL THEN 'Niezrealizowane zamówienie'
                  ELSE 'Po terminie planowanej sprzedaży' END,
             s.numer_na_trasie, s.AdresDostawy, s.issued
        FROM (SELECT c.*, IFNULL(ki.zam_interval, 0) AS zinterval,
                     IFNULL(ki.zam_next_date, IF(IFNULL(ki.zam_interval, 0) > 0,
                                                 c.prev + INTERVAL ki.zam_interval DAY, NULL)) AS znext
                FROM _zmpl_unserved_k c
                LEFT JOIN @AUTH@.zelto_kontrah_info ki ON ki.KontrGUID = c.KontrGUID) s
       WHERE IF(IFNULL(p_overdue, '') = '1',
                s.znext IS NOT NULL AND s.znext < v_today AND (s.prev IS NULL OR s.prev < s.znext),
                s.open_due IS NOT NULL);
    DROP TEMPORARY TABLE IF EXISTS _zmpl_unserved_k;
  ELSEIF p_action = 'planowanie.zamowien.maruderzy.after.apply' THEN
    CALL _sys_own_change('Dat planowanej sprzedaży nie zmienia się wewnątrz otwartej transakcji.');
    BEGIN
      DECLARE EXIT HANDLER FOR 1146
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista klientów nie została przygotowana.';
      DROP TEMPORARY TABLE IF EXISTS _zmpl_unserved_in;
      CREATE TEMPORARY TABLE _zmpl_unserved_in (KontrGUID VARCHAR(38) NOT NULL PRIMARY KEY, znext DATE NULL)
        ENGINE=MEMORY;
      INSERT IGNORE INTO _zmpl_unserved_in (KontrGUID, znext)
        SELECT LEFT(CAST(t.KontrGUID AS CHAR), 38), CAST(t.zam_next_date AS DATE) FROM t_zelto_kontrah_info t;
    END;
    DELETE FROM _zmpl_unserved_in
     WHERE znext IS NOT NULL AND (znext < '1900-01-01' OR znext > v_today + INTERVAL 5 YEAR);
    CALL _zm_plan_unserved_customers();
    START TRANSACTION;
    INSERT INTO @AUTH@.zelto_kontrah_info (KontrGUID, zam_next_date)
      SELECT i.KontrGUID, i.znext FROM _zmpl_unserved_in i JOIN _zmpl_unserved_k c ON c.KontrGUID = i.KontrGUID
        LEFT JOIN @AUTH@.zelto_kontrah_info ki ON ki.KontrGUID = i.KontrGUID
       WHERE NOT (i.znext <=> IFNULL(ki.zam_next_date, IF(IFNULL(ki.zam_interval, 0) > 0,
                                                          c.prev + INTERVAL ki.zam_interval DAY, NULL)))
      ON DUPLICATE KEY UPDATE zam_next_date = VALUES(zam_next_date);
    COMMIT;
    DROP TEMPORARY TABLE IF EXISTS _zmpl_unserved_in, _zmpl_unserved_k;
  END IF;
END
