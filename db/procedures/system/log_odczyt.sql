CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW log_odczyt AS
  -- The activity log as a session reads it: every entry for a user with the
  -- right 'Dziennik zdarzeń' (administrators have every right), else only
  -- the entries of his own actions; nothing without a logged session. The
  -- program's role may add entries to the table "log" but not read it.
  -- The one-row derived table is read once per statement and makes the view
  -- one nobody can write through.
  SELECT l.idn, l.useridn, l.osobaguid, l.ip, l.czas, l.miejsce, l.czynnosc, l.info, l.compressed, l.Info_View,
         l.GUIDlink, l.sessionid, l.table_link, l.converted, l.server_run
    FROM `log` l
    JOIN (SELECT _sys_session_person() AS osoba, _sys_right_level('Dziennik zdarzeń') AS poziom) s
      ON s.poziom > 0 OR l.osobaguid = s.osoba
